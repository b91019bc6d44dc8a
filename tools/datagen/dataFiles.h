// SPDX-License-Identifier: MIT
// dataFiles.h -- the two text files: the ship catalogue and the asteroid field
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ships.h"

struct AsteroidPlacement {
    Vec3 position;        // world units
    float orientation[4]; // unit quaternion x, y, z, w
};

// 441 asteroids ahead of the start slab (x -60 to -50, y and z -50 to 50, facing +x): x from -35
// to 150, y and z from -70 to 70, thinner near the entrance, no two closer than 9 units (two of
// the largest rocks do not touch), random orientations.
std::vector<AsteroidPlacement> makeAsteroidField(uint64_t seed);

// "Data/asteroids.dat": one line "(x, y, z) (qx, qy, qz, qw)" per asteroid, numbers as %f.
bool writeAsteroidFile(const std::string& path, const std::vector<AsteroidPlacement>& field);

// "Data/craft_info.dat": "Models/<file> 0 ax ay az bx by bz" per ship. The game centres each
// model on the mean of its vertices and scales its largest box side to one world unit; the
// mounts are given in those units.
bool writeCatalogue(const std::string& path, const std::vector<ShipModel>& ships);

// A mount point of a ship in the world units of the game's drawn model (yaw 0, size 1).
Vec3 mountInWorldUnits(const Mesh& mesh, const Vec3& mount);
