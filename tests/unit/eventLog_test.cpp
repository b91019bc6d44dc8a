// SPDX-License-Identifier: MIT
// eventLog_test.cpp -- the event log's lines: one JSON object each, with the crafts named by
// numbers that last their lives
#include "flight/LocalPlayer.h"
#include "flight/Projectile.h"
#include "flight/Rival.h"
#include "flight/Skill.h"
#include "flight/Weapon.h"
#include "match/matchChoice.h"
#include "match/matchPlay.h"
#include "shell/eventLog.h"
#include "events/gameEvents.h"
#include "scene/worldGlobals.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGeometry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// The log written to a temporary file, read back line by line as JSON.
class LogFile {
  public:
    // The stream stays owned by this object: the log writes to it while lines() reads from it, and
    // the destructor closes it.
    LogFile() : file_(std::tmpfile()) { startEventLog(file_); }
    ~LogFile() {
        // The log is detached before the stream is closed, so no later event can be written to a
        // closed FILE.
        startEventLog(nullptr);
        std::fclose(file_);
    }
    // Reads the whole log from the top through the same stream the log writes to. A line that is
    // not valid JSON makes parse throw, which fails the calling test.
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> out;
        std::rewind(file_);
        // A line must fit in 1023 characters. A longer one would arrive in two pieces, and neither
        // would parse as an object.
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, file_))
            out.push_back(nlohmann::json::parse(buffer));
        // The position goes back to the end so that later events append. C also requires a
        // reposition between reading and writing one stream.
        std::fseek(file_, 0, SEEK_END);
        return out;
    }

  private:
    std::FILE* file_;
};

} // namespace

TEST(EventLog, EveryEventAsOneObjectWithTheCraftsNumbers) {
    FlightWorld world;
    TestGeometry shape(0.5f);
    TestGeometry rockShape(2);
    Object3d rock(&rockShape, {50, 0, 0});
    // The log must be open before the first tell call. Attaching it is what gives the expected
    // "start" line.
    LogFile log;
    LocalPlayer me(&shape, {0, 0, 0}, {1, 0, 0});
    me.colour = {0, 0, 1}; // the blue team
    Rival rival(&shape, {10, 0, 0}, {-1, 0, 0});
    rival.createPrimary(3);
    tellSpawn(me);
    tellSpawn(rival);
    // With no target set, the expected line has neither "target" nor "distance". The second shot,
    // after the target is set, has both: 10.0 is the gap from x = 10 to x = 0.
    tellFire(rival, *rival.primary);
    rival.target = &me;
    tellFire(rival, *rival.primary);
    rival.target = nullptr;
    // The rival is passed as the shot's owner, so both hit lines carry "owner":2 although the
    // rival is not an argument of tellShotHit.
    Projectile shot(0, {}, 0.1f, &rival);
    // 42.5 is exact in binary, so it comes back unchanged in the hit and the bounce lines. The
    // rock's hit line has no shield at all.
    me.shield = 42.5f;
    tellShotHit(shot, me, {});
    tellShotHit(shot, rock, {});
    tellBounce(me, rock);
    tellDeath(me, &rival);
    // A death without a killer is logged as "by":"rock".
    tellDeath(rival, nullptr);
    // A new craft gets the next number, 3, rather than the 1 of the craft it replaces. The respawn
    // line is what ties the two together.
    LocalPlayer again(&shape, {0, 0, 0}, {1, 0, 0});
    tellSpawn(again);
    tellRespawn(me, again);
    tellQuit();

    const std::vector<nlohmann::json> lines = log.lines();
    const std::vector<std::string> expected = {
        R"({"event":"start"})",
        R"({"event":"spawn","craft":1,"rival":false,"team":1,"ship":-1})",
        R"({"event":"spawn","craft":2,"rival":true,"team":3,"ship":-1,"skill":"normal",)"
        R"("personality":"steady"})", // white: untinted
        R"({"event":"fire","craft":2,"weapon":3})",
        R"({"event":"fire","craft":2,"weapon":3,"target":1,"distance":10.0})",
        R"({"event":"hit","owner":2,"target":1,"shield":42.5})",
        R"({"event":"hit","owner":2,"target":"rock"})",
        R"({"event":"bounce","craft":1,"shield":42.5})",
        R"({"event":"death","craft":1,"by":2})",
        R"({"event":"death","craft":2,"by":"rock"})",
        R"({"event":"spawn","craft":3,"rival":false,"team":3,"ship":-1})",
        R"({"event":"respawn","craft":1,"new":3})",
        R"({"event":"quit"})",
    };
    // This has to be fatal, because the loop below indexes expected by the position in lines.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t n = 0; n < lines.size(); ++n) {
        // A copy, since the time is taken out before the comparison: "ms" differs from run to run,
        // so only its presence and type are checked.
        nlohmann::json line = lines[n];
        ASSERT_TRUE(line.contains("ms")) << line;
        EXPECT_TRUE(line["ms"].is_number_unsigned()) << line;
        line.erase("ms");
        // Comparing parsed objects ignores key order and spacing, but a missing or additional key
        // still fails.
        EXPECT_EQ(line, nlohmann::json::parse(expected[n])) << "line " << n;
    }
}

TEST(EventLog, StopsAtItsCapAndNeverOverwritesAFile) {
    FlightWorld world;
    TestGeometry shape(0.5f);
    LocalPlayer me(&shape, {0, 0, 0}, {1, 0, 0});
    me.createPrimary(1);
    LogFile log;
    // Ten events more than the cap. The start line takes the first place, so kMaxLoggedEvents - 1
    // shots are kept and the other 11 are dropped.
    for (long n = 0; n < kMaxLoggedEvents + 10; ++n)
        tellFire(me, *me.primary);
    const std::vector<nlohmann::json> lines = log.lines();
    // The cap's worth of events plus the one "truncated" line, which comes on top of the cap.
    ASSERT_EQ(long(lines.size()), kMaxLoggedEvents + 1);
    EXPECT_EQ(lines[size_t(kMaxLoggedEvents - 1)]["event"], "fire");
    EXPECT_EQ(lines.back()["event"], "truncated") << "one last line says the log was cut";

    // mkstemp writes the chosen name over the X's, so this must be a writable array. It also
    // creates the file, which therefore exists before the log is asked to open it.
    char path[] = "/tmp/skarvion-event-log.XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ::write(fd, "kept\n", 5);
    ::close(fd);
    // The variable must be set before openEventLog, which takes the path from it.
    setenv(kEventLogVariable, path, 1);
    testing::internal::CaptureStderr();
    openEventLog();
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv(kEventLogVariable);
    // The refusal has to name the path on standard error, and the file's old text must still be
    // there below.
    EXPECT_NE(err.find(path), std::string::npos) << err;
    std::FILE* f = std::fopen(path, "r");
    char text[16] = {};
    ASSERT_TRUE(std::fgets(text, sizeof text, f));
    std::fclose(f);
    std::remove(path);
    EXPECT_STREQ(text, "kept\n");
}

TEST(EventLog, AMatchStartsScoresEndsAndGoesBackToTheMenu) {
    FlightWorld world;
    TestGeometry shape(0.5f);
    LogFile log;
    initMatch();
    LocalPlayer me(&shape, {0, 0, 0}, {1, 0, 0});
    gLocalPlayer = &me;
    // The match takes its set-up from these globals, so they are set before startMatch. Two rivals
    // are chosen to agree with the wingman and the foe made below.
    gSelectedRivals = 2;
    gSelectedTeam = 1;
    gSelectedMode = MatchMode::Teams;
    // The limit is a choice, not a count: with 3 the match line reads 0 kills and 300 seconds.
    gSelectedLimit = 3;
    gSelectedSkill = Skill::Hard;
    me.team = 1;
    tellSpawn(me);
    tellFlightStart();
    startMatch(); // as beginFlight does, before the rivals spawn
    Rival wingman(&shape, {10, 0, 0}, {-1, 0, 0});
    wingman.team = 1;
    Rival foe(&shape, {20, 0, 0}, {-1, 0, 0});
    foe.team = 0;
    tellSpawn(wingman);
    tellSpawn(foe);
    // The only kill that scores. It puts 1 in the second place of "standing", which is indexed by
    // team, and makes team 1 the leader.
    tellDeath(foe, &me);
    tellDeath(me, &wingman); // a team mate's kill: no score
    updateMatch(1);
    // 1000 is far past the 300 seconds of this match, so the end comes by time.
    updateMatch(1000); // the time is up
    tellBackToMenu();
    clearMatch();
    // These globals outlive the test, so the choices are put back for the tests that follow.
    gSelectedRivals = 0;
    gSelectedMode = MatchMode::FreeForAll;
    gSelectedLimit = kDefaultMatchLimit;
    gSelectedSkill = Skill::Normal;
    gSelectedTeam = 0;

    // Spawns and deaths are in the log as well. Only the match's own four kinds of line are kept,
    // in the order they were written.
    std::vector<nlohmann::json> lines = log.lines();
    std::vector<nlohmann::json> match;
    for (const nlohmann::json& line : lines)
        if (line["event"] == "match" || line["event"] == "score" || line["event"] == "end" ||
            line["event"] == "menu")
            match.push_back(line);
    ASSERT_EQ(match.size(), 4u) << lines.size() << " lines";
    EXPECT_EQ(match[0]["mode"], "teams");
    EXPECT_EQ(match[0]["kills"], 0);
    EXPECT_EQ(match[0]["seconds"], 300);
    EXPECT_EQ(match[0]["skill"], "hard");
    EXPECT_EQ(match[0]["rivals"], 2);
    EXPECT_EQ(match[0]["teams"], nlohmann::json::parse("[1,1,0]")) << "the wingman, then a foe";
    EXPECT_EQ(match[1]["event"], "score");
    EXPECT_EQ(match[1]["by"], 1);
    EXPECT_EQ(match[1]["craft"], 3);
    EXPECT_EQ(match[1]["kills"], 1);
    EXPECT_EQ(match[1]["leader"], 1);
    EXPECT_EQ(match[1]["standing"], nlohmann::json::parse("[0,1,0,0]")) << "kills by team";
    EXPECT_EQ(match[2]["event"], "end");
    ASSERT_EQ(match[2]["ranking"].size(), 3u);
    EXPECT_EQ(match[2]["ranking"][0]["team"], 1);
    EXPECT_EQ(match[2]["ranking"][0]["player"], true) << "one kill, one loss, team first";
    // The team mate's kill gave no score, yet it still counts as a loss for the player.
    EXPECT_EQ(match[2]["ranking"][0]["losses"], 1);
    EXPECT_EQ(match[3]["event"], "menu");
    // The craft is a local of this test, so the global must not keep its address after the test
    // ends.
    gLocalPlayer = nullptr;
}

// On a full disk the log ends on its last whole event, says so once on standard error, and the
// game's events go on being told.
TEST(EventLog, OnAFullDiskEndsOnAWholeLineAndSaysSoOnce) {
    FlightWorld world;
    TestGeometry shape(0.5f);
    LocalPlayer me(&shape, {0, 0, 0}, {1, 0, 0});
    me.createPrimary(1);
    TempDir dir;
    // The file does not exist yet, which matters because openEventLog leaves an existing file
    // alone.
    const std::string path = dir.path("events");
    setenv(kEventLogVariable, path.c_str(), 1);
    StderrPipe captured;
    {
        // The size limit stands in for the full disk and lasts only for this block, so the checks
        // below run without it.
        FileSizeLimit full(1000);
        openEventLog();
        // A shot's line takes at least 37 characters, so 200 of them run far past the 1000 bytes
        // allowed.
        for (int n = 0; n < 200; ++n)
            tellFire(me, *me.primary);
        // One more event after the log has stopped: it must neither fail nor bring a second
        // message.
        tellQuit();
    }
    const std::string err = captured.end();
    unsetenv(kEventLogVariable);
    std::FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    char line[256];
    int lines = 0;
    while (std::fgets(line, sizeof line, file)) {
        // fgets never hands back an empty string, so the index is at least 0. Only a last line cut
        // by the limit would lack its newline.
        ASSERT_EQ(line[std::strlen(line) - 1], '\n') << "a line cut short: " << line;
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
        ++lines;
    }
    std::fclose(file);
    EXPECT_GT(lines, 10);
    // Comparing the whole text is what proves the message came once: a repeat would make it
    // longer.
    EXPECT_EQ(err, "Skarvion: the event log " + path +
                       " stopped at its last whole line (File too large); the game plays on\n");
    // No LogFile resets the log in this test, so it is detached here for the tests that follow.
    startEventLog(nullptr);
}
