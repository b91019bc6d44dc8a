// SPDX-License-Identifier: MIT
// ships.h -- the three ship models of the catalogue and where their guns sit
#pragma once

#include <string>
#include <vector>

#include "Mesh.h"

struct ShipModel {
    std::string fileName; // under Models/, e.g. "Attack_Ship.3ds"
    Mesh mesh;            // game axes, nose along +x, largest box side 1; hard edges split
    Vec3 mountA, mountB;  // gun muzzles in the mesh's own coordinates (left, right)
};

// In catalogue order, for the menu's "Attack Ship", "Fighter" and "X-Wing". Deterministic: the
// shapes take no random numbers.
std::vector<ShipModel> buildShips();
