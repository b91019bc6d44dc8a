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

// What was wrong with a line of the file, worst first when a line has two.
enum class AsteroidLineProblem {
    None,
    NotFinite,       // a nan or inf: it and the fields after it keep the earlier values
    NotWhole,        // garbage, or cut short: fewer than the seven numbers
    ZeroOrientation, // all four orientation numbers 0: taken as written
    TooLong,         // more than 511 characters: cut there, and the reading ends
};
constexpr int kAsteroidLineProblems = 5;

// Reads one line in the layout "(x, y, z) (qx, qy, qz, qw)" into placement. Fields from the
// first one that does not convert, or is not finite, on keep the values placement already holds
// (so no nan or inf reaches the field). Returns what was wrong (never TooLong).
AsteroidLineProblem parseAsteroidLine(const char* line, AsteroidPlacement& placement);

// The lines of the file that had a problem: per kind, how many and the first one's number.
struct AsteroidFieldReport {
    int count[kAsteroidLineProblems] = {};
    int firstLine[kAsteroidLineProblems] = {}; // 1-based
};

// The placements of all 441 asteroids from the file's text: line n places asteroid n, and
// asteroids past the last line read keep the values of the one before. The first asteroid
// starts from position (0, 0, 0) and the identity orientation. Lines are seen through a
// 512-byte buffer: a line of more than 511 characters is cut to its first 511 and ends the
// reading.
// A report, when given, gets the lines that had a problem.
std::vector<AsteroidPlacement> parseAsteroidField(std::istream& in,
                                                  AsteroidFieldReport* report = nullptr);
std::vector<AsteroidPlacement> parseAsteroidField(const std::string& text,
                                                  AsteroidFieldReport* report = nullptr);

// One line for standard error per kind of problem in the report, naming the file (path), the
// first line with it and how many lines had it: bounded whatever the file holds.
std::vector<std::string> asteroidFieldProblemLines(const char* path,
                                                   const AsteroidFieldReport& report);

// The same from a file; a missing or unreadable file gives 441 asteroids at the origin. Lines
// with a problem are named on standard error (asteroidFieldProblemLines); a missing file or one
// with fewer than 441 lines is not.
std::vector<AsteroidPlacement> loadAsteroidField(const char* path);
