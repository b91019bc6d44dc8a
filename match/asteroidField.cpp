// SPDX-License-Identifier: MIT
// asteroidField.cpp -- the asteroid file's line format and its carry-over rule
#include "match/asteroidField.h"

#include "assets/fileBytes.h"
#include "platform/regularFile.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {
// Turns text into exactly kAsteroidCount placements, however short or damaged the text is.
// loadAsteroidField reads the file into memory and hands it to parseAsteroidField, which runs each
// line through parseAsteroidLine on one placement carried from line to line, so whatever a line
// lacks keeps its last value. Problems are collected in a report during the parse and become
// messages only afterwards, one per kind.
constexpr size_t kLineBuffer = 512; // bytes, the terminating zero included
// No more than 441 lines of 511 characters (and their newlines) are ever looked at.
constexpr size_t kMaxFieldBytes = size_t(kAsteroidCount) * kLineBuffer;
} // namespace

AsteroidLineProblem parseAsteroidLine(const char* line, AsteroidPlacement& p) {
    float value[7];
    // sscanf stops at the first mismatch and returns how many numbers it stored, so the values
    // past converted are uninitialised and must not be read. "(1, 2, x" gives 2: position x and y
    // change, z is carried over. An empty line gives EOF, which is negative: the loop is skipped
    // and the line counts as NotWhole.
    const int converted = std::sscanf(line, "(%f, %f, %f) (%f, %f, %f, %f)", &value[0], &value[1],
                                      &value[2], &value[3], &value[4], &value[5], &value[6]);
    // The order must match the format string, the position first and w last.
    float* field[7] = {&p.position.x,    &p.position.y,    &p.position.z,   &p.orientation.x,
                       &p.orientation.y, &p.orientation.z, &p.orientation.w};
    for (int i = 0; i < converted; ++i) {
        // Tested before the store, so "(1, nan, 3)" sets x to 1 and leaves y and z as they were.
        if (!std::isfinite(value[i]))
            return AsteroidLineProblem::NotFinite; // the rest as before: nothing non-finite
        *field[i] = value[i];
    }
    if (converted < 7)
        return AsteroidLineProblem::NotWhole;
    const Quaternion& q = p.orientation;
    // Reached only when all seven numbers came from this line, so a carried-over orientation is
    // not reported again. The zeros are already stored in the placement.
    if (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0)
        return AsteroidLineProblem::ZeroOrientation;
    return AsteroidLineProblem::None;
}

namespace {

void note(AsteroidFieldReport* report, AsteroidLineProblem problem, int lineNumber) {
    // Accepting a null report and None lets the parser pass on every result untested.
    if (!report || problem == AsteroidLineProblem::None)
        return;
    const int kind = int(problem);
    // The count is compared before it rises, so only the first line of a kind sets firstLine.
    if (report->count[kind]++ == 0)
        report->firstLine[kind] = lineNumber;
}

const char* problemText(AsteroidLineProblem problem) {
    switch (problem) {
    case AsteroidLineProblem::NotFinite:
        return "a number that is not finite (nan or inf): it and the numbers after it keep the "
               "line before's values";
    case AsteroidLineProblem::NotWhole:
        return "not a whole line \"(x, y, z) (qx, qy, qz, qw)\": the numbers it lacks keep the "
               "line before's values";
    case AsteroidLineProblem::ZeroOrientation:
        return "an orientation of length 0";
    case AsteroidLineProblem::TooLong:
        return "longer than 511 characters: cut there, and the lines after it are not read";
    case AsteroidLineProblem::None:
        break;
    }
    return "";
}

} // namespace

std::vector<std::string> asteroidFieldProblemLines(const char* path,
                                                   const AsteroidFieldReport& report) {
    std::vector<std::string> lines;
    // Starts at 1 because kind 0 is None, which note never counts.
    for (int kind = 1; kind < kAsteroidLineProblems; ++kind) {
        const int count = report.count[kind];
        if (count == 0)
            continue;
        char text[512];
        // The path is cut at 200 characters, which leaves room in the buffer for the line number
        // and the longest problem text.
        std::snprintf(text, sizeof text, "%.200s:%d: %s%s", path, report.firstLine[kind],
                      problemText(AsteroidLineProblem(kind)), count > 1 ? " (" : "");
        std::string line = text;
        // Closes the bracket opened by the format above, as in " (3 lines in all)".
        if (count > 1)
            line += std::to_string(count) + " lines in all)";
        lines.push_back(line);
    }
    return lines;
}

std::vector<AsteroidPlacement> parseAsteroidField(std::istream& in, AsteroidFieldReport* report) {
    std::vector<AsteroidPlacement> field;
    field.reserve(kAsteroidCount);
    AsteroidPlacement current; // (0, 0, 0) and the identity before the first line
    char line[kLineBuffer];
    for (int n = 0; n < kAsteroidCount; ++n) {
        // getline fails, and stays failed, at the end of the file and on a line longer than the
        // buffer; the cut line still holds its first 511 characters.
        if (in && (in.getline(line, sizeof line) || in.gcount() > 0)) {
            note(report, parseAsteroidLine(line, current), n + 1);
            // Failure without end of file means the buffer filled before a newline came. Such a
            // line can be noted twice, once for its content and once as TooLong. The fail state
            // then makes every later pass skip the read and repeat current.
            if (in.fail() && !in.eof())
                note(report, AsteroidLineProblem::TooLong, n + 1);
        }
        field.push_back(current);
    }
    return field;
}

std::vector<AsteroidPlacement> parseAsteroidField(const std::string& text,
                                                  AsteroidFieldReport* report) {
    std::istringstream in(text);
    return parseAsteroidField(in, report);
}

std::vector<AsteroidPlacement> loadAsteroidField(const char* path) {
    const CheckedFile checked = openRegularFile(path);
    if (!checked.file) {
        // A missing file is the design's silent case; anything else in its place is named.
        if (checked.problem != FileProblem::Missing)
            std::fprintf(stderr, "%s: not read, it is %s; the asteroids start at the origin\n",
                         path, fileProblemText(checked).c_str());
        // Parsing an empty text still yields the full number of placements, so callers get the
        // same size in either case.
        return parseAsteroidField(std::string());
    }
    std::vector<uint8_t> bytes;
    appendFileBytes(checked.file, kMaxFieldBytes, bytes);
    // The open file is this function's to close; the parse below needs only the bytes.
    std::fclose(checked.file);
    AsteroidFieldReport report;
    std::vector<AsteroidPlacement> field =
        parseAsteroidField(std::string(bytes.begin(), bytes.end()), &report);
    for (const std::string& line : asteroidFieldProblemLines(path, report))
        std::fprintf(stderr, "%s\n", line.c_str());
    return field;
}
