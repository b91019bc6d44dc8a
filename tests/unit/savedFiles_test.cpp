// SPDX-License-Identifier: MIT
// savedFiles_test.cpp -- the remembered choices and the records: their text, and what becomes
// of damaged, foreign and unwritable files (one line, moved aside, the defaults, play goes on)
#include "match/records.h"
#include "menu/rememberedChoices.h"
#include "shell/globals.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Checks that the menu choices and the match records survive being turned into text and back,
// first as plain strings and then through real files. The SavedText tests call the parsers
// directly and look at the values kept and the problem reported. The SavedFilesTest ones go
// through the loading and saving functions inside a temporary folder, and capture stderr to count
// the lines the player would see. Choices sit in globals such as gSelectedTeam and loaded records
// stay in memory, so both have to be reset before a load can prove anything about the file.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller goes on. It replaces any earlier content but creates no folders, so the parent
// must exist already.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Counts newline characters, so a last line without one adds nothing.
int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// The XDG folders in a private folder; HOME too, so nothing of the real player's is touched.
class SavedFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once and the test body is skipped, so nothing runs
        // with the variables still pointing at the real folders.
        ASSERT_TRUE(dir_.ok());
        setenv("XDG_STATE_HOME", dir_.path("state").c_str(), 1);
        setenv("XDG_DATA_HOME", dir_.path("data").c_str(), 1);
        setenv("HOME", dir_.path("home").c_str(), 1);
        holdChoices(MenuChoices());
        // Records loaded by an earlier test in the same process would otherwise still be held and
        // hide what this test's files say.
        forgetLoadedRecords();
    }
    void TearDown() override {
        unsetenv("XDG_STATE_HOME");
        unsetenv("XDG_DATA_HOME");
        holdChoices(MenuChoices());
        forgetLoadedRecords();
    }
    std::string choicesPath() const { return dir_.path("state/skarvion/choices"); }
    std::string recordsPath() const { return dir_.path("data/skarvion/records"); }
    TempDir dir_;
};

TEST(SavedText, ChoicesReadBackAsWrittenAndABadValueCostsOnlyItself) {
    MenuChoices chosen;
    chosen.team = 2, chosen.ship = 1, chosen.primary = 4, chosen.secondary = 3;
    chosen.rivals = 8, chosen.mode = MatchMode::Teams, chosen.limit = 3;
    chosen.skill = Skill::Hard;
    std::string problem;
    const MenuChoices back = parseChoices(choicesText(chosen), problem);
    EXPECT_EQ(problem, "");
    // Comparing the two texts covers whatever the format writes, without naming each field.
    EXPECT_EQ(choicesText(back), choicesText(chosen));

    struct Case {
        const char* what;
        std::string text;
        // A zero here is also the default, so it is what a refused or absent line leaves behind.
        int team, rivals; // what is taken
        bool problem;
    } cases[] = {
        {"a sound file", std::string(kChoicesHeader) + "\nteam=3\nrivals=4\n", 3, 4, false},
        {"no header: not the game's", "team=3\nrivals=4\n", 0, 0, true},
        {"another header", "# skarvion choices 2\nteam=3\n", 0, 0, true},
        {"a team out of range", std::string(kChoicesHeader) + "\nteam=4\nrivals=4\n", 0, 4, true},
        {"a rival count the menu has not", std::string(kChoicesHeader) + "\nteam=1\nrivals=3\n", 1,
         0, true},
        {"a number with rubbish after it", std::string(kChoicesHeader) + "\nteam=1x\nrivals=2\n", 0,
         2, true},
        {"a line without =", std::string(kChoicesHeader) + "\nteam 1\nrivals=2\n", 0, 2, true},
        {"an unknown name", std::string(kChoicesHeader) + "\ncolour=1\nrivals=2\n", 0, 2, true},
        {"an unknown mode", std::string(kChoicesHeader) + "\nmode=duel\nrivals=2\n", 0, 2, true},
        {"a huge number", std::string(kChoicesHeader) + "\nteam=99999999999999999\n", 0, 0, true},
        {"binary bytes", std::string(kChoicesHeader) + "\n\x01\xff\x00team=1\n", 0, 0, true},
        {"empty", "", 0, 0, true},
        {"no final newline", std::string(kChoicesHeader) + "\nteam=2", 2, 0, false},
    };
    for (const Case& c : cases) {
        // The same problem string passes through the whole table uncleared. The last case expects
        // it empty straight after a refused text, so parseChoices has to reset it itself.
        const MenuChoices got = parseChoices(c.text, problem);
        EXPECT_EQ(got.team, c.team) << c.what;
        EXPECT_EQ(got.rivals, c.rivals) << c.what;
        EXPECT_EQ(!problem.empty(), c.problem) << c.what << ": " << problem;
    }
}

TEST(SavedText, RecordsKeepEachBestAndReadBackAsWritten) {
    Records records;
    const RecordKey teams{MatchMode::Teams, Skill::Hard, 4};
    const RecordKey ffa{MatchMode::FreeForAll, Skill::Normal, 2};
    RecordNews news = records.enter(teams, {5, 2.5f, 40});
    EXPECT_TRUE(news.first && news.kills && news.killsPerLoss && news.longestLife);
    // Each figure is judged apart: 7 kills beat 5 and a life of 60 beats 40, but a ratio of 1.0
    // falls short of 2.5. The best becomes 7, 2.5 and 60, a mix that no single match reached.
    news = records.enter(teams, {7, 1.0f, 60});
    EXPECT_TRUE(!news.first && news.kills && !news.killsPerLoss && news.longestLife);
    news = records.enter(teams, {3, 1.0f, 10});
    EXPECT_FALSE(news.any());
    records.enter(ffa, {1, 0.5f, 12.5f});
    const Record best = records.best(teams);
    EXPECT_EQ(best.kills, 7);
    EXPECT_FLOAT_EQ(best.killsPerLoss, 2.5f);
    EXPECT_FLOAT_EQ(best.longestLife, 60);
    // The free-for-all line comes first although it was entered last, so the text does not follow
    // the order of entry. Ratios are written with two decimals and lives with one; the values used
    // here fit that exactly, which lets them read back unchanged.
    EXPECT_EQ(records.text(),
              std::string(kRecordsHeader) +
                  "\nfree-for-all normal 2 1 0.50 12.5\nteams hard 4 7 2.50 60.0\n");
    std::string problem;
    const Records back = Records::parse(records.text(), problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(back.text(), records.text());
    // With no losses the kill count itself is the ratio, so there is no division by zero; 6 kills
    // over 4 losses give 1.5.
    EXPECT_EQ(killsPerLoss(6, 0), 6);
    EXPECT_EQ(killsPerLoss(6, 4), 1.5f);

    struct Case {
        const char* what;
        std::string line;
    } bad[] = {
        {"an unknown mode", "duel normal 2 1 1.00 5.0"},
        {"an unknown skill", "teams expert 2 1 1.00 5.0"},
        {"a rival count the menu has not", "teams easy 3 1 1.00 5.0"},
        {"a negative kill count", "teams easy 2 -1 1.00 5.0"},
        {"not a number", "teams easy 2 x 1.00 5.0"},
        {"a value too many", "teams easy 2 1 1.00 5.0 7"},
        {"a value short", "teams easy 2 1 1.00"},
        {"an endless life", "teams easy 2 1 1.00 inf"},
        {"no number at all", "nan nan nan"},
    };
    for (const Case& c : bad) {
        // The bad line stands before the sound one, so the parser has to carry on past it to find
        // the 3 kills.
        const Records parsed = Records::parse(
            std::string(kRecordsHeader) + "\n" + c.line + "\nteams easy 8 3 1.50 20.0\n", problem);
        EXPECT_FALSE(problem.empty()) << c.what;
        EXPECT_EQ(parsed.best({MatchMode::Teams, Skill::Easy, 8}).kills, 3)
            << c.what << ": the sound line is kept";
    }
    Records::parse("hello\n", problem);
    EXPECT_EQ(problem, "not a Skarvion records file");
}

TEST_F(SavedFilesTest, NoFileIsTheFirstStartAndAFlightsChoicesAreRememberedAtomically) {
    loadRememberedChoices();
    EXPECT_EQ(choicesText(heldChoices()), choicesText(MenuChoices())) << "the design's first start";
    gSelectedTeam = 3;
    gSelectedRivals = 4;
    rememberChoices();
    EXPECT_NE(fileText(choicesPath()).find("team=3\n"), std::string::npos);
    // Puts the globals back to the defaults, so the 3 and 4 expected below can only come from the
    // file.
    holdChoices(MenuChoices());
    loadRememberedChoices();
    EXPECT_EQ(gSelectedTeam, 3);
    EXPECT_EQ(gSelectedRivals, 4);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path("state/skarvion")))
        EXPECT_EQ(entry.path().filename(), "choices") << "no temporary file left behind";
}

TEST_F(SavedFilesTest, DamagedFilesGetOneLineAndAreMovedAsideWithTheDefaultsUsed) {
    struct Case {
        const char* what;
        bool folder;      // a folder where the file should be
        std::string text; // else the file's bytes
        int team;         // the team taken
    } cases[] = {
        {"a foreign file", false, "[settings]\nteam = 2\n", 0},
        {"a bad value among good ones", false, std::string(kChoicesHeader) + "\nteam=2\nship=7\n",
         2},
        {"too large to be the game's", false,
         std::string(kChoicesHeader) + "\n" + std::string(70000, '#'), 0},
        {"a folder in its place", true, "", 0},
        {"bytes of nothing", false, std::string("\0\0\0\0", 4), 0},
    };
    std::filesystem::create_directories(dir_.path("state/skarvion"));
    for (const Case& c : cases) {
        std::filesystem::remove_all(choicesPath());
        // The name for the moved file is reused by every case. A leftover from the case before
        // would satisfy the check that it exists even if nothing had been moved, and after the
        // folder case it is a folder, hence remove_all.
        std::filesystem::remove_all(choicesPath() + ".bad");
        if (c.folder)
            std::filesystem::create_directory(choicesPath());
        else
            writeText(choicesPath(), c.text);
        // Without this the team of 2 taken in the second case would still be selected in the
        // third, which expects 0.
        holdChoices(MenuChoices());
        testing::internal::CaptureStderr();
        loadRememberedChoices();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(said), 1) << c.what << ": " << said;
        EXPECT_NE(said.find(choicesPath()), std::string::npos) << c.what << ": " << said;
        EXPECT_NE(said.find("moved aside"), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(gSelectedTeam, c.team) << c.what;
        EXPECT_FALSE(std::filesystem::exists(choicesPath())) << c.what << ": still in the way";
        // Fatal, because the comparison below reads this file.
        ASSERT_TRUE(std::filesystem::exists(choicesPath() + ".bad")) << c.what;
        if (!c.folder) {
            EXPECT_EQ(fileText(choicesPath() + ".bad"), c.text) << c.what << ": kept whole";
        }
    }
}

TEST_F(SavedFilesTest, ALinkIsNeverWrittenThroughAndAnUnwritableFolderIsToldOnce) {
    std::filesystem::create_directories(dir_.path("state/skarvion"));
    writeText(dir_.path("elsewhere"), "the player's own file\n");
    std::filesystem::create_symlink(dir_.path("elsewhere"), choicesPath());
    testing::internal::CaptureStderr();
    rememberChoices();
    // The second call fails in the same way but must add no line, so the count below stays at one.
    rememberChoices();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_EQ(fileText(dir_.path("elsewhere")), "the player's own file\n");
    // The link itself must survive too: replacing it with a fresh file would leave its target
    // intact but lose what the player set up.
    EXPECT_TRUE(std::filesystem::is_symlink(choicesPath()));

    // A file where the data folder should be: the records cannot be kept, the match goes on.
    writeText(dir_.path("data"), "not a folder");
    Record best;
    testing::internal::CaptureStderr();
    const RecordNews news = enterRecord({MatchMode::Teams, Skill::Easy, 2}, {4, 2, 30}, best);
    // The second entry is better and raises the best to 5 in memory, though neither entry can
    // reach the disk. The news checked below is that of the first call.
    enterRecord({MatchMode::Teams, Skill::Easy, 2}, {5, 2, 30}, best);
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_NE(said.find("records"), std::string::npos) << said;
    EXPECT_TRUE(news.first);
    EXPECT_EQ(best.kills, 5) << "the records live on for the run";
}

TEST_F(SavedFilesTest, RecordsSurviveARestartAndADamagedFileIsMovedAside) {
    Record best;
    enterRecord({MatchMode::FreeForAll, Skill::Normal, 4}, {6, 3, 50}, best);
    forgetLoadedRecords(); // a restart
    // Every figure is below the stored 6, 3 and 50, so there is no news only if the earlier record
    // was read back from disk. With an empty start this entry would count as a first.
    const RecordNews news =
        enterRecord({MatchMode::FreeForAll, Skill::Normal, 4}, {2, 1, 20}, best);
    EXPECT_FALSE(news.first || news.any());
    EXPECT_EQ(best.kills, 6);

    writeText(recordsPath(),
              std::string(kRecordsHeader) + "\nteams easy 2 9 9.00 99.0\nbroken line\n");
    forgetLoadedRecords();
    testing::internal::CaptureStderr();
    loadRecords();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_NE(said.find("line 3"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::exists(recordsPath() + ".bad"));
    // Enters a deliberately poor result to get at the best through the out parameter: 9 kills can
    // only come from the sound line of the damaged file.
    enterRecord({MatchMode::Teams, Skill::Easy, 2}, {1, 1, 1}, best);
    EXPECT_EQ(best.kills, 9) << "the sound line is kept";
}

} // namespace
