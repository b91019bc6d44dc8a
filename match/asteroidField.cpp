// SPDX-License-Identifier: MIT
// asteroidField.cpp -- the asteroid file's line format and its carry-over rule
#include "match/asteroidField.h"

#include "assets/fileBytes.h"
#include "platform/regularFile.h"

#include <cstdio>
#include <sstream>

namespace {
constexpr size_t kLineBuffer = 512; // bytes, the terminating zero included
// No more than 441 lines of 511 characters (and their newlines) are ever looked at.
constexpr size_t kMaxFieldBytes = size_t(kAsteroidCount) * kLineBuffer;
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
    const CheckedFile checked = openRegularFile(path);
    if (!checked.file) {
        // A missing file is the design's silent case; anything else in its place is named.
        if (checked.problem != FileProblem::Missing)
            std::fprintf(stderr, "%s: not read, it is %s; the asteroids start at the origin\n",
                         path, fileProblemText(checked).c_str());
        return parseAsteroidField(std::string());
    }
    std::vector<uint8_t> bytes;
    appendFileBytes(checked.file, kMaxFieldBytes, bytes);
    std::fclose(checked.file);
    return parseAsteroidField(std::string(bytes.begin(), bytes.end()));
}
