// SPDX-License-Identifier: MIT
// onlineGame_test.cpp -- the game's client (skarvion --connect) against a hosted match on
// 127.0.0.1: the join takes the server's seed and match, the own craft is predicted and drawn
// toward the server's state without a jump, the other crafts show 100 ms behind, a death and a
// respawn on the server reach the own craft, the match's end brings the server's results, and
// a lost server is named.
#include "tests/online/OnlineClient.h"

#include "flight/LocalPlayer.h"
#include "match/Match.h"
#include "match/gameSeed.h"
#include "match/matchChoice.h"
#include "match/respawn.h"
#include "match/results.h"
#include "menu/preflightMenu.h"
#include "shell/frameLoop.h"
#include "shell/globals.h"
#include "tests/support/menuItems.h"
#include "net/NetClient.h"
#include "online/onlineGame.h"
#include "online/onlineTesting.h"
#include "scene/Object3d.h"
#include "scene/worldGlobals.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr float kPositionStep = 1.0f / 1024; // the snapshots' resolution of a position

MatchServerSettings quietMatch() {
    MatchServerSettings settings;
    settings.rivals = 0; // nothing but the players flies: every move is the test's
    settings.limit = {10, 0};
    settings.fieldSeed = 4242;
    settings.respawnSeconds = 0.5f;
    return settings;
}

Vector3 at(const ServerSample& s) {
    return Vector3(s.x, s.y, s.z);
}

// A player beside the game's client: joins and then only answers the network.
struct OtherPlayer {
    NetClient net;
    bool join(uint16_t port, const char* name) {
        NetClientConfig config;
        config.host = "127.0.0.1";
        config.port = port;
        config.name = name;
        std::string error;
        if (!net.connect(config, error))
            return false;
        // The handshake is this side's to serve; the server's child serves its own meanwhile.
        return OnlineClient::serveUntil([&] {
            net.service(0);
            return net.protocol().state() == ClientState::Joined;
        });
    }
    void sendControls(uint32_t tick, int throttle) {
        net.service(0);
        net.protocol().takeNotices();
        if (net.protocol().state() != ClientState::Joined)
            return;
        InputFrame frame;
        frame.tick = tick;
        frame.throttle = int8_t(throttle);
        net.protocol().sendInput(frame);
        net.flush();
    }
};

// The crafts shown beside the own one.
std::vector<Object3d*> shownCrafts() {
    std::vector<Object3d*> crafts;
    for (Object3d* object : gObjectList)
        if (object != gLocalPlayer && dynamic_cast<Player*>(object))
            crafts.push_back(object);
    return crafts;
}

uint64_t frozenClockMs = 1000;
uint64_t frozenClock() {
    return frozenClockMs;
}

TEST(OnlineGame, JoiningTakesTheServersSeedAndMatch) {
    ClientWorld world;
    MatchServerSettings settings = quietMatch();
    settings.mode = MatchMode::Teams;
    settings.limit = {5, 0};
    ServerProcess server(settings);
    ASSERT_TRUE(server.running());
    OnlineClient client(server);
    ASSERT_TRUE(client.join("Pilot"));
    EXPECT_TRUE(onlineGame());
    EXPECT_EQ(gameSeed(), 4242u) << "the server's rock field";
    EXPECT_EQ(gSelectedMode, MatchMode::Teams);
    EXPECT_EQ(gSelectedLimit, 0) << "the menu's row of 5 kills";
    EXPECT_EQ(serverMatchLine(), "server Test: Teams, 5 kills");
    EXPECT_EQ(lostServerLine(), "");

    // The first controls bring the craft; its first snapshot puts the own craft where it is.
    ASSERT_TRUE(client.framesUntil([] { return onlineNewestSnapshotTick() > 0; }));
    ASSERT_TRUE(client.frame(FixedStepClock::kStepSeconds));
    const std::vector<ServerSample> path = server.path(client.place);
    ASSERT_FALSE(path.empty());
    EXPECT_LT(length(gLocalPlayer->position - at(path.back())), 0.05f);
}

// The own craft moves on its controls at once, and where the server flies it with the same
// controls: the prediction is the server's path, not a guess that is put right later.
TEST(OnlineGame, TheOwnCraftIsPredictedFromItsControls) {
    ClientWorld world;
    ServerProcess server(quietMatch());
    OnlineClient client(server);
    ASSERT_TRUE(client.join("Pilot"));
    ASSERT_TRUE(client.framesUntil([] { return onlineNewestSnapshotTick() > 0; }));
    client.frame(FixedStepClock::kStepSeconds);

    for (int n = 0; n < 10; ++n)
        gLocalPlayer->onKey('W');
    const Vector3 before = gLocalPlayer->position;
    ASSERT_TRUE(client.frame(FixedStepClock::kStepSeconds));
    EXPECT_GT(dot(gLocalPlayer->position - before, gLocalPlayer->forward), 0)
        << "the frame of the key moves the craft, before any snapshot could";

    // From here on the server applies each frame in its step: compare the two, tick by tick.
    std::map<uint32_t, Vector3> predicted;
    for (int n = 0; n < 120; ++n) {
        ASSERT_TRUE(client.frame(FixedStepClock::kStepSeconds, n < 60 ? 0.01f : 0, 0));
        predicted[client.tick()] = gLocalPlayer->position;
    }
    int compared = 0;
    float worst = 0;
    for (const ServerSample& s : server.path(client.place)) {
        const auto found = predicted.find(s.appliedTick);
        if (found == predicted.end())
            continue;
        worst = std::max(worst, length(found->second - at(s)));
        ++compared;
    }
    EXPECT_GT(compared, 100);
    // The turns go to the server quantised (about 1.5e-5 radians a step): over two seconds at
    // speed 10 that parts the two paths by far less than this.
    EXPECT_LT(worst, 0.05f);
}

// A correction of 3 units (the server moved the craft where the client did not) is taken in
// small parts over many frames: the view never jumps, and the craft ends where the server has it.
TEST(OnlineGame, AServerCorrectionIsAbsorbedOverSeveralFrames) {
    ClientWorld world;
    ServerProcess server(quietMatch());
    OnlineClient client(server);
    ASSERT_TRUE(client.join("Pilot"));
    ASSERT_TRUE(client.framesUntil([] { return onlineNewestSnapshotTick() > 0; }));
    for (int n = 0; n < 10; ++n)
        ASSERT_TRUE(client.frame(FixedStepClock::kStepSeconds));
    const Vector3 start = gLocalPlayer->position; // standing still: throttle 0
    constexpr float kNudge = 3;
    ASSERT_TRUE(server.nudge(client.place, 0, kNudge, 0));

    float largestMove = 0;
    int movingFrames = 0;
    Vector3 last = gLocalPlayer->position;
    for (int n = 0; n < 180; ++n) {
        ASSERT_TRUE(client.frame(FixedStepClock::kStepSeconds));
        const float moved = length(gLocalPlayer->position - last);
        largestMove = std::max(largestMove, moved);
        movingFrames += moved > kPositionStep ? 1 : 0;
        last = gLocalPlayer->position;
    }
    EXPECT_LT(largestMove, kNudge / 4) << "no frame takes more than a small part of it";
    EXPECT_GE(movingFrames, 8) << "spread over many frames";
    const Vector3 server3 = at(server.path(client.place).back());
    EXPECT_LT(length(gLocalPlayer->position - server3), 0.1f) << "and all of it is taken";
    EXPECT_NEAR(gLocalPlayer->position.y - start.y, kNudge, 0.1f);
}

// Another player's craft is drawn where the server had it 100 ms (6 steps) ago: with the clock
// standing at the newest snapshot's arrival, exactly at that snapshot's tick less 6; 25 ms later,
// between the two snapshots around 4.5 steps back.
TEST(OnlineGame, TheOtherCraftsAreShownAHundredMillisecondsBehind) {
    ClientWorld world;
    setOnlineClock(frozenClock);
    ServerProcess server(quietMatch());
    OnlineClient client(server);
    ASSERT_TRUE(client.join("Pilot"));
    OtherPlayer other;
    ASSERT_TRUE(other.join(server.port(), "Other"));
    ASSERT_TRUE(server.awaitPlayers(2));
    uint32_t otherTick = 0;
    auto fly = [&](int frames) {
        for (int n = 0; n < frames; ++n) {
            other.sendControls(++otherTick, 10);
            if (!client.frame(FixedStepClock::kStepSeconds))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(fly(180)); // the other craft at speed
    // A whole number of snapshots: the server's tick at a snapshot step, and that snapshot here.
    while (server.path(client.place).back().serverTick % 3 != 0)
        ASSERT_TRUE(server.step(1));
    const uint32_t newest = server.path(client.place).back().serverTick;
    ASSERT_TRUE(OnlineClient::serveUntil([&] { return onlineNewestSnapshotTick() == newest; }));
    serviceOnline(true);

    const std::vector<ServerSample> path = server.path(1);
    auto serverAt = [&](uint32_t tick) {
        for (const ServerSample& s : path)
            if (s.serverTick == tick)
                return at(s);
        ADD_FAILURE() << "no sample at " << tick;
        return Vector3();
    };
    std::vector<Object3d*> shown = shownCrafts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_LT(length(shown[0]->position - serverAt(newest - 6)), 4 * kPositionStep);
    EXPECT_GT(length(shown[0]->position - serverAt(newest)), 0.5f) << "not the newest place";

    frozenClockMs += 25; // a step and a half later: halfway between two snapshots
    serviceOnline(true);
    shown = shownCrafts();
    ASSERT_EQ(shown.size(), 1u);
    const Vector3 between = (serverAt(newest - 6) + serverAt(newest - 3)) * 0.5f;
    EXPECT_LT(length(shown[0]->position - between), 0.01f);
}

// The server kills the own craft: it dies here; the server's new craft replaces it, where the
// server put it, in the team the server dealt (not the menu's), flying again.
TEST(OnlineGame, ADeathAndARespawnOnTheServerReachTheOwnCraft) {
    ClientWorld world;
    ServerProcess server(quietMatch());
    OtherPlayer first; // takes place 0: this client has place 1, the second colour
    ASSERT_TRUE(first.join(server.port(), "First"));
    ASSERT_TRUE(server.awaitPlayers(1));
    OnlineClient client(server);
    client.place = 1;
    gSelectedTeam = 0; // the menu's choice: the server deals another
    ASSERT_TRUE(client.join("Pilot"));
    ASSERT_TRUE(client.framesUntil([] { return gLocalPlayer->team == 1; }))
        << "the server's join tells the team";
    ASSERT_TRUE(client.framesUntil([] { return onlineNewestSnapshotTick() > 0; }));

    ASSERT_TRUE(server.kill(client.place));
    ASSERT_TRUE(client.framesUntil([] { return !gLocalPlayer->alive; }));
    EXPECT_TRUE(awaitingRespawn());
    const LocalPlayer* dead = gLocalPlayer;
    ASSERT_TRUE(client.framesUntil([] { return gLocalPlayer->alive; }))
        << "respawned by the server";
    EXPECT_NE(gLocalPlayer, dead);
    EXPECT_FALSE(awaitingRespawn());
    EXPECT_EQ(gLocalPlayer->team, 1);
    EXPECT_EQ(gLocalPlayer->colour.r, gTeamColours[1].r);
    EXPECT_EQ(gLocalPlayer->colour.g, gTeamColours[1].g);
    EXPECT_EQ(gLocalPlayer->colour.b, gTeamColours[1].b);
    ASSERT_TRUE(client.frame(FixedStepClock::kStepSeconds));
    EXPECT_LT(length(gLocalPlayer->position - at(server.path(client.place).back())), 0.05f);
    gSelectedTeam = 0;
}

TEST(OnlineGame, TheMatchsEndBringsTheServersResults) {
    ClientWorld world;
    MatchServerSettings settings = quietMatch();
    settings.limit = {0, 2}; // two seconds
    ServerProcess server(settings);
    OnlineClient client(server);
    ASSERT_TRUE(client.join("Pilot"));
    ASSERT_TRUE(client.framesUntil([] { return onlineNewestSnapshotTick() > 0; }));
    ASSERT_TRUE(client.framesUntil([] { return onlineStandingLine() != ""; }));
    EXPECT_FALSE(onlineMatchOver());
    EXPECT_TRUE(crosshairShown());

    ASSERT_TRUE(server.stepToMatchEnd());
    ASSERT_TRUE(OnlineClient::serveUntil([] { return onlineMatchOver(); }));
    EXPECT_FALSE(crosshairShown()) << "the results, not an aim";
    const ResultsSheet& sheet = onlineResults();
    EXPECT_FALSE(sheet.title.empty());
    ASSERT_GE(sheet.playerRow, 0) << "the player's own row";
    EXPECT_EQ(sheet.rows[size_t(sheet.playerRow)][1], "You");
    EXPECT_EQ(sheet.keys, kServerResultsKeys) << "no key here starts the server's next match";
    EXPECT_EQ(sheet.keys.find("Enter"), std::string::npos);
    EXPECT_EQ(onlineStandingLine(), "");
}

// Connected, the rivals, the mode, the limit and the skill are the server's: the menu shows them
// and takes no click or key on them; the player's own columns answer as ever.
TEST(OnlineGame, TheMenuLeavesTheServersChoicesToIt) {
    ClientWorld world;
    ServerProcess server(quietMatch());
    gScreenWidth = 1280;
    gScreenHeight = 1024;
    gSelectedRivals = 0;
    gSelectedTeam = 0;
    buildMenuItems();
    ASSERT_TRUE(joinServer("127.0.0.1", server.port(), "Pilot", 60000));
    const int eightRivalsY = 1024 - 175 - 3 * 50;
    menuClick(1100, eightRivalsY);
    gRivalsItems[1]->choose(); // the keyboard's Enter on "2 Rivals"
    EXPECT_EQ(gSelectedRivals, 0);
    EXPECT_TRUE(gRivalsItems[0]->selected);
    EXPECT_FALSE(gRivalsItems[3]->enabled);
    EXPECT_FALSE(gModeItems[1]->enabled);
    EXPECT_FALSE(gLimitItems[0]->enabled);
    EXPECT_FALSE(gSkillItems[2]->enabled);
    menuClick(300, 1024 - 225); // Blue Team
    EXPECT_EQ(gSelectedTeam, 1) << "the player's own choice";

    resetOnline(); // alone again: the player's choices
    menuClick(1100, eightRivalsY);
    EXPECT_EQ(gSelectedRivals, 8);
    destroyMenuItems();
    gSelectedRivals = 0;
    gSelectedTeam = 0;
}

struct LossCase {
    const char* how;
    bool stop; // the server stops and says so; otherwise it vanishes without a word
    const char* line;
};

TEST(OnlineGame, ALostServerIsNamed) {
    const LossCase cases[] = {
        {"stopped", true, "Server lost: the server closed - Enter: back to the menu"},
        {"vanished", false, "Server lost: the server is gone - Enter: back to the menu"},
    };
    for (const LossCase& loss : cases) {
        SCOPED_TRACE(loss.how);
        ClientWorld world;
        ServerProcess server(quietMatch());
        OnlineClient client(server);
        ASSERT_TRUE(client.join("Pilot"));
        ASSERT_TRUE(client.framesUntil([] { return onlineNewestSnapshotTick() > 0; }));
        if (loss.stop)
            server.stop();
        else
            server.vanish();
        ASSERT_TRUE(OnlineClient::serveUntil([] { return !onlineGame(); }));
        EXPECT_EQ(lostServerLine(), loss.line);
        EXPECT_TRUE(gLocalPlayer->alive) << "the game plays on";
        stepOnline(FixedStepClock::kStepSeconds); // alone: the world's own step
    }
}

} // namespace
