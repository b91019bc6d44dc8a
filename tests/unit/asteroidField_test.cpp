// SPDX-License-Identifier: MIT
// asteroidField_test.cpp -- the asteroid file: layout, carry-over, the line buffer, the count
#include "match/asteroidField.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the parsing of asteroid placements from text, first one line at a time, then as a whole
// field of 441 entries. The line tests mostly preload a placement with 9s, so the fields a line
// did not set show up. The field tests build their text from numbered lines whose position encodes
// the number, 3 giving (3, 6, -3), so a value carried over or out of place tells which line it
// came from.
std::string lineFor(int n) {
    return "(" + std::to_string(n) + ", " + std::to_string(2 * n) + ", -" + std::to_string(n) +
           ") (0, 0.6, 0, 0.8)\n";
}

// Numbers start at 0, so line n of the text belongs in entry n of the field; 0 lines give an empty
// text.
std::string fullFile(int lines) {
    std::string text;
    for (int n = 0; n < lines; ++n)
        text += lineFor(n);
    return text;
}

} // namespace

// The numbers may have an exponent, a leading plus, no digit before the point or a hexadecimal
// form, where 0x10 is 16. The expected values are all exact in binary, so rounding plays no part.
TEST(AsteroidLine, LayoutVariantsTheScanAccepts) {
    struct Case {
        const char* line;
        Vector3 position;
        Quaternion orientation;
    } cases[] = {
        {"(1, 2, 3) (0, 0, 0, 1)", {1, 2, 3}, {0, 0, 0, 1}},
        {"(1,2,3)(0.5,0.5,0.5,0.5)", {1, 2, 3}, {0.5f, 0.5f, 0.5f, 0.5f}}, // blanks optional
        {"(-1.5e1, +2, .25)   (1, 0, 0, 0)", {-15, 2, 0.25f}, {1, 0, 0, 0}},
        {"(0x10, 1, 1) (0, 0, 0, 2)", {16, 1, 1}, {0, 0, 0, 2}}, // taken as given, not normalised
    };
    for (const Case& c : cases) {
        AsteroidPlacement p;
        parseAsteroidLine(c.line, p);
        EXPECT_EQ(p.position, c.position) << c.line;
        EXPECT_EQ(p.orientation, c.orientation) << c.line;
    }
}

TEST(AsteroidLine, FieldsThatDoNotParseKeepTheEarlierValues) {
    struct Case {
        const char* line;
        Vector3 position;
        Quaternion orientation;
    } cases[] = {
        {" (1, 2, 3) (0, 0, 0, 1)", {9, 9, 9}, {9, 9, 9, 9}}, // a leading blank: nothing parses
        {"(1, 2, 3)", {1, 2, 3}, {9, 9, 9, 9}},               // position only
        {"(1, 2 ,3) (0, 0, 0, 1)", {1, 2, 9}, {9, 9, 9, 9}},  // comma must follow the number
        {"(1, 2, 3) (0, 0, x, 1)", {1, 2, 3}, {0, 0, 9, 9}},
        {"", {9, 9, 9}, {9, 9, 9, 9}},
        {"# a comment", {9, 9, 9}, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        // The 9s play the values of the line before. In "(1, 2 ,3)" the blank after the 2 stops
        // the scan, so z and the whole orientation must still be 9.
        AsteroidPlacement p{{9, 9, 9}, {9, 9, 9, 9}};
        parseAsteroidLine(c.line, p);
        EXPECT_EQ(p.position, c.position) << c.line;
        EXPECT_EQ(p.orientation, c.orientation) << c.line;
    }
}

TEST(AsteroidField, AlwaysFourHundredFortyOneAsteroids) {
    for (int lines : {0, 1, 100, 441, 500}) {
        const auto field = parseAsteroidField(fullFile(lines));
        ASSERT_EQ(field.size(), 441u) << lines << " lines";
        // Number of the last line that counts: 100 lines give 99, so entry 440 must be (99, 198,
        // -99), while 500 lines are capped at 441 and give 440. No lines at all is kept apart, as
        // it would give -1.
        const int last = lines == 0 ? 0 : std::min(lines, 441) - 1;
        EXPECT_EQ(field[440].position, lines == 0
                                           ? Vector3(0, 0, 0)
                                           : Vector3(float(last), float(2 * last), -float(last)))
            << lines << " lines: past the end the last line's values carry over";
    }
}

TEST(AsteroidField, EveryLineInPlaceWhenAllParse) {
    const auto field = parseAsteroidField(fullFile(441));
    for (int n = 0; n < 441; ++n) {
        // ASSERT rather than EXPECT, so a shift in the lines stops at the first wrong entry
        // instead of reporting hundreds.
        ASSERT_EQ(field[n].position, Vector3(float(n), float(2 * n), -float(n))) << n;
        ASSERT_EQ(field[n].orientation, Quaternion(0, 0.6f, 0, 0.8f)) << n;
    }
}

TEST(AsteroidField, FirstLineUnreadableStartsAtTheOriginUnturned) {
    // The first line sets nothing, so entry 0 shows the starting values; the second sets a
    // position only, so entry 1 shows the orientation passing through both lines.
    const auto field = parseAsteroidField("garbage\n(5, 5, 5)\n");
    EXPECT_EQ(field[0].position, Vector3(0, 0, 0));
    EXPECT_EQ(field[0].orientation, Quaternion(0, 0, 0, 1));
    EXPECT_EQ(field[1].position, Vector3(5, 5, 5));
    EXPECT_EQ(field[1].orientation, Quaternion(0, 0, 0, 1)) << "orientation carried over";
}

TEST(AsteroidField, AnOverlongLineIsCutAndEndsTheReading) {
    // Line 2 has its numbers within the first 511 characters and padding beyond: it is seen cut
    // and parsed, and line 3 is never read.
    const std::string longLine = "(7, 7, 7) (0, 0, 0, 1)" + std::string(600, ' ') + "\n";
    const auto field = parseAsteroidField(lineFor(1) + longLine + lineFor(3));
    EXPECT_EQ(field[1].position, Vector3(7, 7, 7));
    EXPECT_EQ(field[2].position, Vector3(7, 7, 7));
    EXPECT_EQ(field[440].position, Vector3(7, 7, 7));

    // Exactly 511 characters still fit the buffer: the next line is read.
    std::string fits = "(8, 8, 8) (0, 0, 0, 1)";
    // 22 characters of numbers and 489 blanks make 511; the newline is not counted in the limit.
    fits += std::string(511 - fits.size(), ' ') + "\n";
    const auto fitting = parseAsteroidField(fits + lineFor(3));
    EXPECT_EQ(fitting[0].position, Vector3(8, 8, 8));
    EXPECT_EQ(fitting[1].position, Vector3(3, 6, -3));
}

TEST(AsteroidField, MissingFileGivesTheDefaults) {
    const auto field = loadAsteroidField("/nonexistent/asteroids.dat");
    // Even without a file the field has its full size, so code that indexes it needs no special
    // case.
    ASSERT_EQ(field.size(), 441u);
    EXPECT_EQ(field[0].position, Vector3(0, 0, 0));
}

// A line that is garbage, cut short, not finite or turned by a zero quaternion is named; no nan
// or inf ever reaches a placement (the rivals and the camera start from the rocks).
TEST(AsteroidLine, EachProblemNamedAndNothingNonFiniteKept) {
    struct Case {
        const char* line;
        AsteroidLineProblem problem;
        Vector3 position;
        Quaternion orientation;
    } cases[] = {
        {"(1, 2, 3) (0, 0, 0, 1)", AsteroidLineProblem::None, {1, 2, 3}, {0, 0, 0, 1}},
        {"garbage", AsteroidLineProblem::NotWhole, {9, 9, 9}, {9, 9, 9, 9}},
        {"(1, 2, 3) (0, 0,", AsteroidLineProblem::NotWhole, {1, 2, 3}, {0, 0, 9, 9}},
        {"(nan, 2, 3) (0, 0, 0, 1)", AsteroidLineProblem::NotFinite, {9, 9, 9}, {9, 9, 9, 9}},
        {"(1, inf, 3) (0, 0, 0, 1)", AsteroidLineProblem::NotFinite, {1, 9, 9}, {9, 9, 9, 9}},
        {"(1, 2, 3) (0, 0, 0, -infinity)", AsteroidLineProblem::NotFinite, {1, 2, 3}, {0, 0, 0, 9}},
        {"(1, 2, 3) (0, 0, 1e39, 1)", AsteroidLineProblem::NotFinite, {1, 2, 3}, {0, 0, 9, 9}},
        {"(1, 2, 3) (0, 0, 0, 0)", AsteroidLineProblem::ZeroOrientation, {1, 2, 3}, {0, 0, 0, 0}},
        {"(1, 2, 3) (-0, 0, 0, 0)",
         AsteroidLineProblem::ZeroOrientation,
         {1, 2, 3},
         {-0.f, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The 9s show where the reading stopped: "(1, inf, 3)" keeps the 1 and leaves everything
        // from y on. 1e39 counts as not finite because it is beyond the largest float, about
        // 3.4e38. A zero quaternion, unlike those, is reported and still stored.
        AsteroidPlacement p{{9, 9, 9}, {9, 9, 9, 9}};
        EXPECT_EQ(parseAsteroidLine(c.line, p), c.problem) << c.line;
        EXPECT_EQ(p.position, c.position) << c.line;
        EXPECT_EQ(p.orientation, c.orientation) << c.line;
    }
}

// One bounded line per kind of problem, naming the file, the first line with it and how many;
// a short file is the design's silent case.
TEST(AsteroidField, ProblemsReportedOncePerKind) {
    AsteroidFieldReport report;
    std::string text = lineFor(1) + "(nan, 0, 0) (0, 0, 0, 1)\n" + lineFor(3) + "junk\n";
    for (int n = 0; n < 1000; ++n)
        text += "(1, 2";
    text += "\n" + lineFor(6);
    const auto field = parseAsteroidField(text, &report);
    EXPECT_EQ(field[1].position, Vector3(1, 2, -1)) << "the nan line keeps line 1's position";
    const std::vector<std::string> lines = asteroidFieldProblemLines("Data/asteroids.dat", report);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Data/asteroids.dat:2: a number that is not finite (nan or inf): it and "
                        "the numbers after it keep the line before's values");
    EXPECT_EQ(lines[1], "Data/asteroids.dat:4: not a whole line \"(x, y, z) (qx, qy, qz, qw)\": "
                        "the numbers it lacks keep the line before's values (2 lines in all)");
    EXPECT_EQ(lines[2], "Data/asteroids.dat:5: longer than 511 characters: cut there, and the "
                        "lines after it are not read");

    // 100 good lines are fewer than the field holds, yet nothing is reported.
    AsteroidFieldReport quiet;
    parseAsteroidField(fullFile(100), &quiet);
    EXPECT_TRUE(asteroidFieldProblemLines("Data/asteroids.dat", quiet).empty());
    parseAsteroidField(fullFile(441) + "junk past the end\n", &quiet);
    EXPECT_TRUE(asteroidFieldProblemLines("Data/asteroids.dat", quiet).empty());
}
