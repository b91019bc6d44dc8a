// SPDX-License-Identifier: MIT
// asteroidField.h -- reading "Data/asteroids.dat": where the 441 asteroids are and how they turn
#pragma once

#include "scene/Quaternion.h"
#include "scene/Vector3.h"

#include <istream>
#include <string>
#include <vector>

constexpr int kAsteroidGroups = 7;
constexpr int kAsteroidsPerGroup = 63;
constexpr int kAsteroidCount = kAsteroidGroups * kAsteroidsPerGroup; // 441

struct AsteroidPlacement {
    Vector3 position;       // world units
    Quaternion orientation; // as written in the file, not normalised
};

// Reads one line in the layout "(x, y, z) (qx, qy, qz, qw)" into placement. Fields from the
// first one that does not convert on keep the values placement already holds.
void parseAsteroidLine(const char* line, AsteroidPlacement& placement);

// The placements of all 441 asteroids from the file's text: line n places asteroid n, and
// asteroids past the last line read keep the values of the one before. The first asteroid
// starts from position (0, 0, 0) and the identity orientation. Lines are seen through a
// 512-byte buffer: a line of more than 511 characters is cut to its first 511 and ends the
// reading.
std::vector<AsteroidPlacement> parseAsteroidField(std::istream& in);
std::vector<AsteroidPlacement> parseAsteroidField(const std::string& text);

// The same from a file; a missing or unreadable file gives 441 asteroids at the origin.
std::vector<AsteroidPlacement> loadAsteroidField(const char* path);
