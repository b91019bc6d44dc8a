// SPDX-License-Identifier: MIT
// asteroidField.cpp -- the asteroid file's line format and its carry-over rule
#include "shell/asteroidField.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
constexpr size_t kLineBuffer = 512; // bytes, the terminating zero included
} // namespace

void parseAsteroidLine(const char* line, AsteroidPlacement& p) {
    std::sscanf(line, "(%f, %f, %f) (%f, %f, %f, %f)", &p.position.x, &p.position.y, &p.position.z,
                &p.orientation.x, &p.orientation.y, &p.orientation.z, &p.orientation.w);
}

std::vector<AsteroidPlacement> parseAsteroidField(std::istream& in) {
    std::vector<AsteroidPlacement> field;
    field.reserve(kAsteroidCount);
    AsteroidPlacement current; // (0, 0, 0) and the identity before the first line
    char line[kLineBuffer];
    for (int n = 0; n < kAsteroidCount; ++n) {
        // getline fails, and stays failed, at the end of the file and on a line longer than the
        // buffer; the cut line still holds its first 511 characters.
        if (in && (in.getline(line, sizeof line) || in.gcount() > 0))
            parseAsteroidLine(line, current);
        field.push_back(current);
    }
    return field;
}

std::vector<AsteroidPlacement> parseAsteroidField(const std::string& text) {
    std::istringstream in(text);
    return parseAsteroidField(in);
}

std::vector<AsteroidPlacement> loadAsteroidField(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return parseAsteroidField(file);
}
