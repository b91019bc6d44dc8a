// SPDX-License-Identifier: MIT
// craftLine_test.cpp -- converting catalogue lines, and the fatal missing catalogue
#include "assets/craftCatalogue.h"
#include "tests/support/TempDir.h"
#include "tests/support/meshFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Checks how the ship catalogue is read, from one line up to the whole file. parseCraftLine turns
// a line into a model path, a yaw and two mount points, or refuses it. readCraftLines runs over an
// open file and hands ships to one callback and the numbers of bad lines to another, stopping
// early after too many bad ones; SkippedLineReport turns those calls into a bounded amount of
// text. loadCraftCatalogue ends the process when the file is missing or is no regular file, so it
// is run in death tests, which look at the exit status and standard error of a child process.
TEST(CraftLine, ConvertsTheEightFieldsExactly) {
    struct Case {
        std::string line;
        // Null stands for the path of 511 p's, the longest one accepted; it is built again at the
        // comparison.
        const char* path;
        float yaw;
        Vector3 a, b;
    } cases[] = {
        {"Models/Fighter.3ds 90 0.5 -0.1 0.2 0.5 -0.1 -0.2\n",
         "Models/Fighter.3ds",
         90,
         {0.5f, -0.1f, 0.2f},
         {0.5f, -0.1f, -0.2f}},
        {"Models/Fighter.3ds 9e1 5e-1 -1e-1 2E-1 0.5 -0.1 -2e-1",
         "Models/Fighter.3ds",
         90,
         {0.5f, -0.1f, 0.2f},
         {0.5f, -0.1f, -0.2f}},
        {"  \tShip.3ds\t-45  1 2 3\t4 5 6   anything after the eighth field\n",
         "Ship.3ds",
         -45,
         {1, 2, 3},
         {4, 5, 6}},
        {"a.3ds 0 0 0 0 0 0 0 7 8 9", "a.3ds", 0, {0, 0, 0}, {0, 0, 0}},
        {std::string(511, 'p') + " 1 2 3 4 5 6 7", nullptr, 1, {2, 3, 4}, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        CraftLine out;
        ASSERT_TRUE(parseCraftLine(c.line.c_str(), out)) << c.line;
        EXPECT_EQ(std::string(out.modelPath), c.path ? c.path : std::string(511, 'p'));
        EXPECT_EQ(out.yaw, c.yaw) << c.line;
        EXPECT_EQ(out.mountA, c.a) << c.line;
        EXPECT_EQ(out.mountB, c.b) << c.line;
    }
}

TEST(CraftLine, RefusesLinesWithoutEightFields) {
    // A ship line needs a path and seven numbers, so comments, blank lines and a word among the
    // numbers are all refused. In the 512-character path below, a cut after 511 would leave "5" as
    // the yaw and 1 to 6 as the mounts.
    const std::string cases[] = {
        "",
        "\n",
        "   \t \n",
        "# ships of the first campaign\n",
        "Models/Fighter.3ds\n",
        "Models/Fighter.3ds 90 0.5 -0.1 0.2 0.5 -0.1\n", // one mount coordinate short
        "Models/Fighter.3ds 90 0.5 -0.1 zero 0.5 -0.1 -0.2\n",
        // A model path longer than the path buffer: cut at the buffer, its tail would pass for
        // the yaw and the seven numbers would all convert.
        std::string(511, 'p') + "5 1 2 3 4 5 6 7",
        std::string(5000, 'p') + " 1 2 3 4 5 6 7",
    };
    for (const std::string& line : cases) {
        CraftLine out;
        EXPECT_FALSE(parseCraftLine(line.c_str(), out)) << line.substr(0, 80);
    }
}

TEST(CraftCatalogueDeathTest, MissingCatalogueEndsTheProcessWithStatus255) {
    const NoDialogs noDialogs; // the fatal error's box would wait for a click
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    // Nothing has been written to the new folder, so the file cannot exist. The path also becomes
    // part of the regular expression below, where its dots still match themselves.
    const std::string path = dir.path("Data/craft_info.dat");
    EXPECT_EXIT(loadCraftCatalogue(path.c_str()), ::testing::ExitedWithCode(255),
                "^Unable to find the file: " + path + "\n$");
}

TEST(CraftLine, NumbersThatAreNotFiniteAreSkipped) {
    // The C number parsers accept nan and inf as words, so a conversion that succeeds is not
    // enough; the result must be finite too. 1e39 is written as an ordinary number but lies beyond
    // float's largest value, about 3.4e38.
    const std::string cases[] = {
        "Models/Fighter.3ds nan 0.5 -0.1 0.2 0.5 -0.1 -0.2",
        "Models/Fighter.3ds 90 inf -0.1 0.2 0.5 -0.1 -0.2",
        "Models/Fighter.3ds 90 0.5 -INF 0.2 0.5 -0.1 -0.2",
        "Models/Fighter.3ds 90 0.5 -0.1 0.2 0.5 -0.1 NAN(1)",
        "Models/Fighter.3ds 90 0.5 -0.1 1e39 0.5 -0.1 -0.2", // overflows to inf
    };
    for (const std::string& line : cases) {
        CraftLine out;
        EXPECT_FALSE(parseCraftLine(line.c_str(), out)) << line;
    }
}

namespace {

// What one reading of a catalogue gave. If the file could not be opened it stays empty with end at
// FileEnd, so tests also compare the ships or the errors.
struct CatalogueRun {
    std::vector<std::string> paths; // of the ships, in order
    std::vector<int> skipped;       // line numbers
    CatalogueEnd end = CatalogueEnd::FileEnd;
    std::string errors; // what the game's report wrote to standard error
};

// Reads bytes as the game reads its catalogue, with the game's skip report.
CatalogueRun readCatalogue(const std::string& bytes) {
    TempDir dir;
    const std::string path =
        dir.write("craft_info.dat", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    std::FILE* file = std::fopen(path.c_str(), "r");
    CatalogueRun run;
    if (!file)
        return run;
    SkippedLineReport report("Data/craft_info.dat");
    // Capture starts before the first line is read and ends after finish, which may still print
    // the count of unlisted lines and the reason for stopping.
    testing::internal::CaptureStderr();
    run.end = readCraftLines(
        file,
        [&](const CraftLine& line, int) {
            // The report has to hear of ships as well as skips: a ship ends a run of bad lines, so
            // the next bad line is printed again.
            report.shipRead();
            run.paths.push_back(line.modelPath);
        },
        [&](int lineNumber) {
            report.skipped(lineNumber);
            run.skipped.push_back(lineNumber);
        });
    report.finish(run.end);
    run.errors = testing::internal::GetCapturedStderr();
    std::fclose(file);
    return run;
}

std::string repeated(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += line;
    return out;
}

// The exact text expected for one skipped line; lines are counted from 1, ships included.
std::string skipLine(int lineNumber) {
    return "Data/craft_info.dat:" + std::to_string(lineNumber) +
           ": not a ship line (a model path and seven numbers), skipped\n";
}

} // namespace

TEST(CraftCatalogueBounds, EndlessJunkStopsAfterTheBadLineCapWithAFewLines) {
    const std::string ship = "Models/Fighter.3ds 0 1 2 3 4 5 6\n";
    const CatalogueRun run = readCatalogue(repeated(ship, 3) + repeated("junk\n", 200000));
    EXPECT_EQ(run.paths.size(), 3u);
    EXPECT_EQ(run.end, CatalogueEnd::TooManyBadLines);
    EXPECT_EQ(run.skipped.size(), size_t(kMaxSkippedCatalogueLines));
    std::string expected;
    for (int line = 4; line < 4 + kMaxSkipLinesInARow; ++line)
        expected += skipLine(line);
    expected += "Data/craft_info.dat: 995 more lines that are not ship lines, not listed\n"
                "Data/craft_info.dat: reading stopped after 1000 lines that are not ship lines\n";
    EXPECT_EQ(run.errors, expected);
}

TEST(CraftCatalogueBounds, ASparseFileOfZerosCostsNoMoreThanTheCap) {
    // Four MiB of zero bytes without a single newline: reading must still end at the cap, not at
    // the end of the file.
    const CatalogueRun run = readCatalogue(std::string(4 << 20, '\0'));
    EXPECT_TRUE(run.paths.empty());
    EXPECT_EQ(run.end, CatalogueEnd::TooManyBadLines);
    // The 2 allows for the summary of unlisted lines and the message that reading stopped.
    EXPECT_LE(std::count(run.errors.begin(), run.errors.end(), '\n'), kMaxSkipLinesInARow + 2);
}

TEST(CraftCatalogueBounds, RunsOfSkippedLinesArePrintedAFewAtATime) {
    const std::string ship = "Models/Fighter.3ds 0 1 2 3 4 5 6\n";
    const CatalogueRun run = readCatalogue(ship + repeated("# comment\n", 7) + ship + "\n" + ship);
    EXPECT_EQ(run.paths.size(), 3u);
    EXPECT_EQ(run.end, CatalogueEnd::FileEnd);
    EXPECT_EQ(run.errors, skipLine(2) + skipLine(3) + skipLine(4) + skipLine(5) + skipLine(6) +
                              "Data/craft_info.dat: 2 more lines that are not ship lines, not "
                              "listed\n" +
                              skipLine(10));
}

// A model path longer than the 511-character pieces: the line is skipped whole, with one skip
// line, and its tail is no ship of its own.
TEST(CraftCatalogueBounds, AnOverlongModelPathSkipsItsWholeLine) {
    const std::string ship = "Models/Fighter.3ds 0 1 2 3 4 5 6\n";
    const std::string paths[] = {
        "Models/" + std::string(593, 'x') + ".3ds", // 600 characters
        std::string(2000, 'p'),
        std::string(511, 'q') + "Models/Tail.3ds", // the tail alone would be a ship line
    };
    for (const std::string& path : paths) {
        const CatalogueRun run = readCatalogue(ship + path + " 0 1 2 3 4 5 6\n" + ship);
        // The ships on either side must both survive: the overlong line may neither swallow the
        // next one nor shift its number.
        ASSERT_EQ(run.paths.size(), 2u) << path.size();
        EXPECT_EQ(run.paths[1], "Models/Fighter.3ds") << path.size();
        EXPECT_EQ(run.errors, skipLine(2)) << path.size();
    }
}

TEST(CraftCatalogueBounds, AByteOrderMarkIsNotPartOfTheFirstPath) {
    const CatalogueRun run = readCatalogue("\xEF\xBB\xBFModels/Fighter.3ds 0 1 2 3 4 5 6\n"
                                           "\xEF\xBB\xBFModels/X-Wing.3ds 0 1 2 3 4 5 6\n");
    // The mark is the three bytes EF BB BF. It is dropped at the start of the file, while on the
    // second line the same bytes stay in the path.
    ASSERT_EQ(run.paths.size(), 2u);
    EXPECT_EQ(run.paths[0], "Models/Fighter.3ds");
    EXPECT_EQ(run.paths[1], "\xEF\xBB\xBFModels/X-Wing.3ds") << "only the file's start has one";
}

TEST(CraftCatalogueDeathTest, ACatalogueThatIsNotAFileIsFatalAndNamed) {
    const NoDialogs noDialogs;
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_EQ(mkdir(dir.path("folder").c_str(), 0755), 0);
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so the loader
    // has to refuse it without waiting.
    ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0644), 0);
    // A link that points to itself, so following it never reaches a file.
    ASSERT_EQ(symlink(dir.path("loop").c_str(), dir.path("loop").c_str()), 0);
    // This device yields zeros without end; the link shows that the target's kind counts, not the
    // link's own.
    ASSERT_EQ(symlink("/dev/zero", dir.path("zero").c_str()), 0);
    const struct {
        const char* name;
        // Goes into a regular expression, hence the escaped parentheses around "named pipe".
        const char* what;
    } cases[] = {{"folder", "a folder, not a file"},
                 {"fifo", "a FIFO \\(named pipe\\), not a file"},
                 {"loop", "a loop of symbolic links"},
                 {"zero", "a device, not a file"}};
    for (const auto& c : cases) {
        const std::string path = dir.path(c.name);
        EXPECT_EXIT(loadCraftCatalogue(path.c_str()), ::testing::ExitedWithCode(255),
                    "^Unable to read the file: " + path + " \\(" + c.what + "\\)\n$");
    }
}
