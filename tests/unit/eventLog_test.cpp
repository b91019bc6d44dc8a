// SPDX-License-Identifier: MIT
// eventLog_test.cpp -- the event log's lines: one JSON object each, with the crafts named by
// numbers that last their lives
#include "flight/LocalPlayer.h"
#include "flight/Projectile.h"
#include "flight/Rival.h"
#include "flight/Weapon.h"
#include "shell/eventLog.h"
#include "events/gameEvents.h"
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
    LogFile() : file_(std::tmpfile()) { startEventLog(file_); }
    ~LogFile() {
        startEventLog(nullptr);
        std::fclose(file_);
    }
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> out;
        std::rewind(file_);
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, file_))
            out.push_back(nlohmann::json::parse(buffer));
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
    LogFile log;
    LocalPlayer me(&shape, {0, 0, 0}, {1, 0, 0});
    me.colour = {0, 0, 1}; // the blue team
    Rival rival(&shape, {10, 0, 0}, {-1, 0, 0});
    rival.createPrimary(3);
    tellSpawn(me);
    tellSpawn(rival);
    tellFire(rival, *rival.primary);
    rival.target = &me;
    tellFire(rival, *rival.primary);
    rival.target = nullptr;
    Projectile shot(0, {}, 0.1f, &rival);
    me.shield = 42.5f;
    tellShotHit(shot, me, {});
    tellShotHit(shot, rock, {});
    tellBounce(me, rock);
    tellDeath(me, &rival);
    tellDeath(rival, nullptr);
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
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t n = 0; n < lines.size(); ++n) {
        nlohmann::json line = lines[n];
        ASSERT_TRUE(line.contains("ms")) << line;
        EXPECT_TRUE(line["ms"].is_number_unsigned()) << line;
        line.erase("ms");
        EXPECT_EQ(line, nlohmann::json::parse(expected[n])) << "line " << n;
    }
}

TEST(EventLog, StopsAtItsCapAndNeverOverwritesAFile) {
    FlightWorld world;
    TestGeometry shape(0.5f);
    LocalPlayer me(&shape, {0, 0, 0}, {1, 0, 0});
    me.createPrimary(1);
    LogFile log;
    for (long n = 0; n < kMaxLoggedEvents + 10; ++n)
        tellFire(me, *me.primary);
    const std::vector<nlohmann::json> lines = log.lines();
    ASSERT_EQ(long(lines.size()), kMaxLoggedEvents + 1);
    EXPECT_EQ(lines[size_t(kMaxLoggedEvents - 1)]["event"], "fire");
    EXPECT_EQ(lines.back()["event"], "truncated") << "one last line says the log was cut";

    char path[] = "/tmp/skarvion-event-log.XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ::write(fd, "kept\n", 5);
    ::close(fd);
    setenv(kEventLogVariable, path, 1);
    testing::internal::CaptureStderr();
    openEventLog();
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv(kEventLogVariable);
    EXPECT_NE(err.find(path), std::string::npos) << err;
    std::FILE* f = std::fopen(path, "r");
    char text[16] = {};
    ASSERT_TRUE(std::fgets(text, sizeof text, f));
    std::fclose(f);
    std::remove(path);
    EXPECT_STREQ(text, "kept\n");
}

// On a full disk the log ends on its last whole event, says so once on standard error, and the
// game's events go on being told.
TEST(EventLog, OnAFullDiskEndsOnAWholeLineAndSaysSoOnce) {
    FlightWorld world;
    TestGeometry shape(0.5f);
    LocalPlayer me(&shape, {0, 0, 0}, {1, 0, 0});
    me.createPrimary(1);
    TempDir dir;
    const std::string path = dir.path("events");
    setenv(kEventLogVariable, path.c_str(), 1);
    StderrPipe captured;
    {
        FileSizeLimit full(1000);
        openEventLog();
        for (int n = 0; n < 200; ++n)
            tellFire(me, *me.primary);
        tellQuit();
    }
    const std::string err = captured.end();
    unsetenv(kEventLogVariable);
    std::FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    char line[256];
    int lines = 0;
    while (std::fgets(line, sizeof line, file)) {
        ASSERT_EQ(line[std::strlen(line) - 1], '\n') << "a line cut short: " << line;
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
        ++lines;
    }
    std::fclose(file);
    EXPECT_GT(lines, 10);
    EXPECT_EQ(err, "Skarvion: the event log " + path +
                       " stopped at its last whole line (File too large); the game plays on\n");
    startEventLog(nullptr);
}
