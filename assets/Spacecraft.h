// SPDX-License-Identifier: MIT
// Spacecraft.h -- a ship type: its model and the two points its guns fire from
#pragma once

#include "assets/Model3ds.h"

class Spacecraft final : public Model3ds {
  public:
    Vector3 mountA; // world units; first gun mount, offset from the craft's position
    Vector3 mountB; // world units; second gun mount

    // The model as Model3ds builds it from the first four arguments, then the mounts.
    Spacecraft(const char* path, float yaw_, float size_, int32_t texture_, const Vector3& mountA_,
               const Vector3& mountB_);
    ~Spacecraft() override;
};
