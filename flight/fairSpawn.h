// SPDX-License-Identifier: MIT
// fairSpawn.h -- where a new craft of the player's may appear among rivals: out of their reach
// and out of their sights
#pragma once

#include "scene/Vector3.h"

#include <vector>

constexpr float kFairSpawnDistance = 60; // world units from every live rival, at least
constexpr float kFairSpawnCone = 0.35f;  // radians around a rival's nose the spot must lie outside

struct RivalSight {
    Vector3 position; // world units
    Vector3 forward;  // unit
};

// True when spot is at least kFairSpawnDistance from every rival and outside every rival's cone
// of kFairSpawnCone around its nose.
bool fairSpawnSpot(const Vector3& spot, const std::vector<RivalSight>& rivals);
