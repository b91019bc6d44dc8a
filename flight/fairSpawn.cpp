// SPDX-License-Identifier: MIT
// fairSpawn.cpp -- the test of a spot for the player's new craft
#include "flight/fairSpawn.h"

#include <cmath>

bool fairSpawnSpot(const Vector3& spot, const std::vector<RivalSight>& rivals) {
    const float coneCos = std::cos(kFairSpawnCone);
    for (const RivalSight& rival : rivals) {
        const Vector3 to = spot - rival.position;
        const float distance = length(to);
        if (distance < kFairSpawnDistance)
            return false;
        if (dot(to, rival.forward) > coneCos * distance)
            return false;
    }
    return true;
}
