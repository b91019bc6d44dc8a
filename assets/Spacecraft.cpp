// SPDX-License-Identifier: MIT
// Spacecraft.cpp -- ship types from the catalogue
#include "assets/Spacecraft.h"

Spacecraft::Spacecraft(const char* path, float yaw_, float size_, int32_t texture_,
                       const Vector3& mountA_, const Vector3& mountB_)
    : Model3ds(path, yaw_, size_, texture_), mountA(mountA_), mountB(mountB_) {}

// Out of line so the class's type identity, which Player's down-cast checks, has one home.
Spacecraft::~Spacecraft() = default;
