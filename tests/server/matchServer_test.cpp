// SPDX-License-Identifier: MIT
// matchServer_test.cpp -- a hosted match on 127.0.0.1 with scripted clients in the same process:
// players join and get crafts, their controls fly them, one player's shots kill another's
// craft, a leave gives the place back to a rival, the player limit holds
#include "flight/Projectile.h"
#include "flight/RemotePlayer.h"
#include "flight/Rival.h"
#include "flight/projectileList.h"
#include "match/Match.h"
#include "match/matchPlay.h"
#include "match/remoteCrafts.h"
#include "match/rivals.h"
#include "match/wrecks.h"
#include "net/NetClient.h"
#include "net/enetLibrary.h"
#include "scene/BoundingSphere.h"
#include "scene/Geometry.h"
#include "scene/Object3d.h"
#include "server/MatchServer.h"

#include <cmath>
#include <malloc.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPatienceSteps = 60 * 60; // a minute of server steps: far more than any case needs

// A client that flies by a script: each server step it sends the next frame of its controls.
struct ScriptedClient {
    NetClient net;
    std::vector<ClientNotice> seen;
    InputFrame controls; // the frame sent each step; its one-step parts go once
    uint32_t tick = 0;
    bool flying = true; // false: in the menu, sending nothing

    void join(const MatchServer& server, const char* name) {
        NetClientConfig config;
        config.host = "127.0.0.1";
        config.port = server.network().port();
        config.name = name;
        std::string error;
        ASSERT_TRUE(net.connect(config, error)) << error;
    }
    void serve() {
        net.service(0);
        for (ClientNotice& notice : net.protocol().takeNotices())
            seen.push_back(std::move(notice));
        if (net.protocol().state() != ClientState::Joined || !flying)
            return;
        controls.tick = ++tick;
        net.protocol().sendInput(controls);
        controls.turnHorizontal = controls.turnVertical = 0;
        controls.roll = 0;
        controls.firePrimary = controls.fireSecondary = false;
        net.flush();
    }
    bool joined() const { return net.protocol().state() == ClientState::Joined; }
    uint8_t place() const { return net.protocol().accept().player; }
    const Snapshot* newestSnapshot() const {
        for (auto n = seen.rbegin(); n != seen.rend(); ++n)
            if (n->kind == ClientNotice::Kind::Snapshot)
                return &n->snapshot;
        return nullptr;
    }
    std::vector<GameEvent> events(GameEventKind kind) const {
        std::vector<GameEvent> out;
        for (const ClientNotice& n : seen)
            if (n.kind == ClientNotice::Kind::Event && n.event.kind == kind)
                out.push_back(n.event);
        return out;
    }
};

class Ball final : public Geometry {
  public:
    explicit Ball(float radius_) : radius(radius_) { compile(); }
    float radius;
    void render() override {}
    BoundingVolume* createVolume() override { return new BoundingSphere(radius); }
};

class HostedMatch : public ::testing::Test {
  protected:
    // Two rocks at the corners of the field the rivals spawn in, far from the crafts' start.
    HostedMatch() {
        rocks.push_back(std::make_unique<Object3d>(&rockShape, Vector3(-150, -150, -150)));
        rocks.push_back(std::make_unique<Object3d>(&rockShape, Vector3(150, 150, 150)));
    }

    void host(int rivals, size_t players) {
        ASSERT_TRUE(initialiseEnet());
        initRivals();
        initMatch();
        MatchServerSettings settings;
        settings.rivals = rivals;
        settings.limit = {3, 0};
        settings.fieldSeed = 77;
        server = std::make_unique<MatchServer>(settings);
        NetServerConfig config;
        config.address = "127.0.0.1";
        config.port = 0;
        config.protocol.playerLimit = players;
        config.protocol.serverName = "Test";
        config.protocol.connects.burst = 100000; // one address connecting on purpose
        std::string error;
        ASSERT_TRUE(server->open(config, error)) << error;
    }

    // Steps the server and serves every client until done(), at most kPatienceSteps steps.
    bool stepUntil(const std::vector<ScriptedClient*>& clients, const std::function<bool()>& done) {
        for (int n = 0; n < kPatienceSteps; ++n) {
            if (done())
                return true;
            for (ScriptedClient* client : clients)
                client->serve();
            server->step(1);
        }
        return done();
    }

    void steps(const std::vector<ScriptedClient*>& clients, int count) {
        int n = 0;
        stepUntil(clients, [&] { return n++ >= count; });
    }

    RemotePlayer* craftOf(const ScriptedClient& client) {
        if (!client.joined())
            return nullptr;
        for (RemotePlayer* craft : remoteCrafts())
            if (craft->place == client.place() && craft->alive)
                return craft;
        return nullptr;
    }

    Ball rockShape{2};
    std::vector<std::unique_ptr<Object3d>> rocks;
    std::unique_ptr<MatchServer> server;
};

TEST_F(HostedMatch, AJoinedPlayerGetsACraftOfItsOwnInTheSnapshots) {
    host(0, 4);
    ScriptedClient alpha;
    alpha.join(*server, "Alpha");
    ASSERT_TRUE(stepUntil({&alpha}, [&] {
        const Snapshot* s = alpha.newestSnapshot();
        return s && s->ownCraft != kNoCraft;
    }));
    EXPECT_EQ(alpha.net.protocol().accept().serverName, "Test");
    EXPECT_EQ(alpha.net.protocol().accept().matchMode, 0) << "the menu shows the server's match";
    EXPECT_EQ(alpha.net.protocol().accept().killLimit, 3);
    EXPECT_EQ(alpha.net.protocol().accept().timeLimitSeconds, 0);
    EXPECT_EQ(alpha.net.protocol().accept().fieldSeed, 77u);
    const Snapshot& state = *alpha.newestSnapshot();
    EXPECT_EQ(state.ownCraft, server->craftIdOf(alpha.place()));
    const CraftState* own = state.findCraft(state.ownCraft);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->alive);
    EXPECT_GT(own->shield, 0) << "a player sees its own shield";
    const std::vector<GameEvent> joins = alpha.events(GameEventKind::Join);
    ASSERT_FALSE(joins.empty());
    EXPECT_EQ(joins.back().name, "Alpha");
    EXPECT_EQ(joins.back().craft, state.ownCraft);
    EXPECT_EQ(server->players(), 1u);
    EXPECT_TRUE(matchInPlay());
    EXPECT_EQ(currentMatch().entrants().size(), 1u);
    EXPECT_TRUE(currentMatch().entrants()[0].player);
}

// Each control as the local craft's keys and mouse look would move the craft, applied on the
// server one frame a step.
TEST_F(HostedMatch, ThePlayersControlsFlyItsCraft) {
    host(0, 4);
    ScriptedClient alpha;
    alpha.join(*server, "Alpha");
    ASSERT_TRUE(stepUntil({&alpha}, [&] { return craftOf(alpha) != nullptr; }));
    RemotePlayer& craft = *craftOf(alpha);
    const Vector3 start = craft.position, forward = craft.forward, right = craft.right;

    alpha.controls.throttle = 10;
    steps({&alpha}, 120);
    EXPECT_EQ(craft.throttle, 10);
    EXPECT_GT(craft.speed, 5) << "the speed follows the throttle";
    const Vector3 flown = craft.position - start;
    EXPECT_GT(dot(flown, forward), 5);
    EXPECT_LT(std::fabs(dot(flown, right)), 0.5f);
    const uint32_t applied = alpha.newestSnapshot()->inputTick;
    EXPECT_GT(applied, 100u) << "the snapshots name the input applied";
    EXPECT_LE(applied, alpha.tick);

    const Vector3 beforeStrafe = craft.position;
    const Vector3 forwardNow = craft.forward, rightNow = craft.right;
    alpha.controls.strafe = 1;
    steps({&alpha}, 60);
    const Vector3 moved = craft.position - beforeStrafe;
    EXPECT_GT(dot(moved, rightNow), 5) << "strafe: throttle x seconds sideways";
    EXPECT_GT(dot(moved, forwardNow), 5);
    alpha.controls.strafe = 0;
    alpha.controls.throttle = 0;

    // A turn of the mouse look in one frame turns the craft by it, once.
    steps({&alpha}, 5);
    const Vector3 before = craft.forward;
    alpha.controls.turnHorizontal = quantiseTurn(0.05f);
    steps({&alpha}, 20);
    const float turned = std::acos(std::max(-1.0f, std::min(1.0f, dot(before, craft.forward))));
    EXPECT_NEAR(turned, 0.05f, 0.005f);
}

// A player's shots are judged where the player saw the others: the drawing's delay and the
// round trip on the loopback (a step or two) behind; a rival sees the world as it is.
TEST_F(HostedMatch, APlayersShotsAreRewoundARivalsNever) {
    host(2, 4); // one rival stays beside the player
    ScriptedClient alpha;
    alpha.join(*server, "Alpha");
    ASSERT_TRUE(stepUntil({&alpha}, [&] {
        return craftOf(alpha) != nullptr &&
               server->network().protocol().roundTripSteps(alpha.place()) > 0;
    }));
    const uint32_t roundTrip = server->network().protocol().roundTripSteps(alpha.place());
    EXPECT_LE(roundTrip, 3u) << "the loopback answers within a step or two";
    const Player* shooter = craftOf(alpha);
    const size_t before = gProjectiles.size();
    alpha.controls.firePrimary = true;
    ASSERT_TRUE(stepUntil({&alpha}, [&] { return gProjectiles.size() > before; }));
    const int rewind = server->rewindOf(alpha.place());
    EXPECT_GE(rewind, HitRewind::kInterpolationDelaySteps + 1);
    EXPECT_LE(rewind, HitRewind::kInterpolationDelaySteps + 4);
    int players = 0;
    for (const Projectile* shot : gProjectiles) {
        if (shot->owner != shooter)
            continue;
        ++players;
        EXPECT_EQ(shot->rewind, &server->rewind());
        EXPECT_EQ(shot->rewindSteps, rewind);
    }
    EXPECT_EQ(players, 2) << "both shots of the pair";

    ASSERT_FALSE(liveRivals().empty());
    Rival& rival = *liveRivals()[0];
    rival.energy = 100;
    rival.firePrimary();
    int rivals = 0;
    for (const Projectile* shot : gProjectiles) {
        if (shot->owner != &rival)
            continue;
        ++rivals;
        EXPECT_EQ(shot->rewind, nullptr) << "a rival's shot meets the world as it is";
    }
    EXPECT_GE(rivals, 2);
}

TEST_F(HostedMatch, AShotFromOnePlayerKillsAnothersCraftAndTheKillCounts) {
    host(0, 4);
    ScriptedClient alpha, bravo;
    alpha.join(*server, "Alpha");
    bravo.join(*server, "Bravo");
    ASSERT_TRUE(stepUntil({&alpha, &bravo},
                          [&] { return craftOf(alpha) != nullptr && craftOf(bravo) != nullptr; }));
    // Each hears of the other, the later one of the earlier one too.
    ASSERT_TRUE(stepUntil({&alpha, &bravo}, [&] {
        const auto named = [](const ScriptedClient& c, const char* name) {
            for (const GameEvent& e : c.events(GameEventKind::Join))
                if (e.name == name)
                    return true;
            return false;
        };
        return named(alpha, "Bravo") && named(bravo, "Alpha");
    }));
    RemotePlayer& shooter = *craftOf(alpha);
    RemotePlayer& target = *craftOf(bravo);
    const uint16_t shooterId = server->craftIdOf(alpha.place());
    const uint16_t targetId = server->craftIdOf(bravo.place());
    // Face to face, 2.5 units apart (a plasma shot flies 3.3 units in its 100 steps).
    shooter.position = Vector3(200, 0, 0);
    shooter.setAxes(Vector3(1, 0, 0), Vector3(0, 1, 0));
    target.position = Vector3(202.5f, 0, 0);
    target.setAxes(Vector3(-1, 0, 0), Vector3(0, 1, 0));
    target.shieldRegen = 0;

    int step = 0;
    ASSERT_TRUE(stepUntil({&alpha, &bravo}, [&] {
        if (++step % 10 == 0)
            alpha.controls.firePrimary = true;
        return !bravo.events(GameEventKind::Death).empty() &&
               !alpha.events(GameEventKind::Score).empty();
    }));
    for (const ScriptedClient* client : {&alpha, &bravo}) {
        const GameEvent death = client->events(GameEventKind::Death).front();
        EXPECT_EQ(death.craft, targetId);
        EXPECT_EQ(death.killer, shooterId);
    }
    const GameEvent score = alpha.events(GameEventKind::Score).front();
    EXPECT_EQ(score.craft, shooterId);
    EXPECT_EQ(score.kills, 1);
    const int entrant = matchEntrantOf(shooter);
    ASSERT_GE(entrant, 0);
    EXPECT_EQ(currentMatch().entrants()[size_t(entrant)].kills, 1);
    EXPECT_GT(currentMatch().entrants()[size_t(entrant)].hits, 0);

    // The dead player's craft comes back after the respawn time, a new one with a new number.
    ASSERT_TRUE(stepUntil({&alpha, &bravo}, [&] { return craftOf(bravo) != nullptr; }));
    EXPECT_NE(server->craftIdOf(bravo.place()), targetId);
    EXPECT_EQ(currentMatch().entrants().size(), 2u) << "the player's next craft flies for it";
    EXPECT_EQ(currentMatch().entrants()[size_t(matchEntrantOf(*craftOf(bravo)))].losses, 1);
}

// A player still in its menu sends no controls: it has a place (a rival gave it up) but no
// craft for the rivals to shoot until its first controls come.
TEST_F(HostedMatch, ACraftComesWithThePlayersFirstControls) {
    host(2, 4);
    ScriptedClient alpha;
    alpha.flying = false;
    alpha.join(*server, "Alpha");
    ASSERT_TRUE(stepUntil({&alpha}, [&] { return server->players() == 1; }));
    steps({&alpha}, 120);
    EXPECT_EQ(craftOf(alpha), nullptr);
    EXPECT_TRUE(remoteCrafts().empty());
    EXPECT_EQ(rivalCount(), 1);
    EXPECT_EQ(alpha.newestSnapshot()->ownCraft, kNoCraft);
    alpha.flying = true;
    ASSERT_TRUE(stepUntil({&alpha}, [&] { return craftOf(alpha) != nullptr; }));
    ASSERT_TRUE(stepUntil({&alpha}, [&] {
        return alpha.newestSnapshot()->ownCraft == server->craftIdOf(alpha.place());
    }));
}

TEST_F(HostedMatch, APlayerTakesARivalsPlaceAndALeaveGivesItBack) {
    host(2, 4);
    EXPECT_EQ(rivalCount(), 2);
    EXPECT_EQ(liveRivals().size(), 2u);
    ScriptedClient alpha, bravo;
    alpha.join(*server, "Alpha");
    ASSERT_TRUE(stepUntil({&alpha}, [&] { return craftOf(alpha) != nullptr; }));
    EXPECT_EQ(rivalCount(), 1);
    EXPECT_EQ(liveRivals().size(), 1u);
    bravo.join(*server, "Bravo");
    ASSERT_TRUE(stepUntil({&alpha, &bravo}, [&] { return craftOf(bravo) != nullptr; }));
    EXPECT_EQ(rivalCount(), 0);
    const uint16_t bravoCraft = server->craftIdOf(bravo.place());

    bravo.net.leave();
    ASSERT_TRUE(stepUntil({&alpha}, [&] { return server->players() == 1; }));
    EXPECT_EQ(rivalCount(), 1);
    steps({&alpha}, 5);
    EXPECT_EQ(liveRivals().size(), 1u) << "a rival flies in the place";
    ASSERT_TRUE(stepUntil({&alpha}, [&] { return !alpha.events(GameEventKind::Leave).empty(); }));
    EXPECT_EQ(alpha.events(GameEventKind::Leave).front().craft, bravoCraft);
    EXPECT_EQ(remoteCrafts().size(), 1u);
}

TEST_F(HostedMatch, ThePlayerLimitHolds) {
    host(0, 1);
    ScriptedClient alpha, bravo;
    alpha.join(*server, "Alpha");
    ASSERT_TRUE(stepUntil({&alpha}, [&] { return alpha.joined(); }));
    bravo.join(*server, "Bravo");
    ASSERT_TRUE(stepUntil({&alpha, &bravo}, [&] {
        return bravo.net.protocol().state() == ClientState::Refused ||
               bravo.net.protocol().state() == ClientState::Lost;
    }));
    EXPECT_EQ(bravo.net.protocol().refuseReason(), RefuseReason::ServerFull);
    EXPECT_EQ(server->players(), 1u);
    EXPECT_EQ(remoteCrafts().size(), 1u);
}

TEST_F(HostedMatch, StoppingTellsThePlayersTheServerCloses) {
    host(1, 4);
    ScriptedClient alpha;
    alpha.join(*server, "Alpha");
    ASSERT_TRUE(stepUntil({&alpha}, [&] { return craftOf(alpha) != nullptr; }));
    server->stop();
    ASSERT_TRUE(
        stepUntil({&alpha}, [&] { return alpha.net.protocol().state() == ClientState::Lost; }));
    EXPECT_EQ(alpha.net.protocol().refuseReason(), RefuseReason::ServerClosing);
    const std::vector<GameEvent> ends = alpha.events(GameEventKind::MatchEnd);
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back().reason, uint8_t(MatchEndReason::ServerStopped));
}

// Bytes the C library's allocator hands out now, or 0 under the address sanitizer, whose own
// allocator this does not see (the sanitizer's leak check covers that build).
size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 0;
#else
    return mallinfo2().uordblks;
#endif
#else
    return mallinfo2().uordblks;
#endif
}

// Each join makes a craft and gives a rival's place away; each leave retires the craft and
// brings a rival back: a thousand in a row leave the heap where it was.
TEST_F(HostedMatch, AThousandJoinsAndLeavesLeaveMemoryFlat) {
    host(1, 4);
    const auto joinAndLeave = [&] {
        ScriptedClient pilot;
        pilot.join(*server, "Pilot");
        ASSERT_TRUE(stepUntil({&pilot}, [&] { return craftOf(pilot) != nullptr; }));
        pilot.net.leave();
        ASSERT_TRUE(stepUntil({&pilot}, [&] {
            return server->players() == 0 && !pilot.net.connected() &&
                   server->network().protocol().connections() == 0;
        }));
        steps({}, 3); // the retired craft's shots (none) and the new rival's spawn
    };
    for (int round = 0; round < 50; ++round) // every pool and table at its working size
        joinAndLeave();
    const size_t before = heapInUse();
    for (int round = 50; round < 1000; ++round)
        joinAndLeave();
    EXPECT_LT(heapInUse(), before + 32 * 1024) << "before: " << before;
    EXPECT_TRUE(remoteCrafts().empty());
    EXPECT_EQ(rivalCount(), 1);
    EXPECT_EQ(wreckCount(), 0);
}

// A player who leaves without a shot, a kill or a loss leaves no row in the match's results: the
// next player takes it. One who fired keeps its row.
TEST_F(HostedMatch, APlayerWhoLeftWithNothingRecordedGivesItsRowToTheNext) {
    host(0, 4);
    const auto flyAndLeave = [&](const char* name, bool fire) {
        ScriptedClient pilot;
        pilot.join(*server, name);
        ASSERT_TRUE(stepUntil({&pilot}, [&] { return craftOf(pilot) != nullptr; }));
        pilot.controls.firePrimary = fire;
        steps({&pilot}, 10);
        pilot.net.leave();
        ASSERT_TRUE(stepUntil({&pilot}, [&] { return server->players() == 0; }));
    };
    flyAndLeave("Idle", false);
    flyAndLeave("Idle again", false);
    EXPECT_EQ(currentMatch().entrants().size(), 1u)
        << "the second idle player took the first's row";
    flyAndLeave("Shooter", true);
    ASSERT_EQ(currentMatch().entrants().size(), 1u);
    EXPECT_GT(currentMatch().entrants()[0].shots, 0) << "the shooter took the idle row";
    flyAndLeave("Next", false);
    EXPECT_EQ(currentMatch().entrants().size(), 2u) << "the shooter's row stays";
    EXPECT_GT(currentMatch().entrants()[0].shots, 0);
}

} // namespace
