// SPDX-License-Identifier: MIT
// FlightWorld.h -- leaves the shot list and the game's craft and camera globals empty after a test
#pragma once

#include "flight/Projectile.h"
#include "flight/projectileList.h"
#include "shell/globals.h"

inline void clearShots() {
    for (Projectile* shot : gProjectiles)
        delete shot;
    gProjectiles.clear();
}

// Declare first in a test, before the objects it makes: on the way out it frees the shots still
// flying and unhooks gLocalPlayer and gCamera (the test owns what it pointed them at).
struct FlightWorld {
    FlightWorld() { clearShots(); }
    ~FlightWorld() {
        clearShots();
        gLocalPlayer = nullptr;
        gCamera = nullptr;
    }
    FlightWorld(const FlightWorld&) = delete;
    FlightWorld& operator=(const FlightWorld&) = delete;
};
