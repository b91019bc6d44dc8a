// SPDX-License-Identifier: MIT
// lossyMatch_test.cpp -- a hosted match whose two players each reach the server through a relay
// on 127.0.0.1 that delays (50 +- 10 ms each way: about 100 ms round trip), reorders and loses
// (5 % each way) their datagrams by a fixed seed: both join, one player's throttle and turns fly
// its craft as the other sees it between snapshots, a shot from one kills the other, and the
// other craft's interpolated place and the own craft's prediction horizon stay within bounds.
//
// The relays' clock is the server's steps (1/60 s each), so the delays are the same however fast
// or slow the machine runs the steps; the bounds are in world units and steps, never in seconds.
#include "events/gameEvents.h"
#include "flight/Projectile.h"
#include "flight/RemotePlayer.h"
#include "flight/projectileList.h"
#include "match/FixedStepClock.h"
#include "match/matchPlay.h"
#include "match/remoteCrafts.h"
#include "match/rivals.h"
#include "net/NetClient.h"
#include "net/enetLibrary.h"
#include "net/interpolation.h"
#include "scene/BoundingSphere.h"
#include "scene/Geometry.h"
#include "scene/Object3d.h"
#include "scene/Quaternion.h"
#include "server/MatchServer.h"
#include "tests/support/LossyRelay.h"
#include "tests/support/DrawnPlace.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/hostedCraft.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPatienceSteps = 60 * 120; // two minutes of server steps: far beyond any need

// A client that flies by a script through its relay.
struct RelayedClient : ScriptedClient {
    void join(const LossyRelay& relay, const char* name) {
        NetClientConfig config;
        config.host = "127.0.0.1";
        config.port = relay.port();
        config.name = name;
        ScriptedClient::join(config);
    }
};

class Ball final : public Geometry {
  public:
    explicit Ball(float radius_) : radius(radius_) { compile(); }
    float radius;
    void render() override {}
    BoundingVolume* createVolume() override { return new BoundingSphere(radius); }
};

Vector3 noseOf(const Quaternion& q) { // the mesh's nose (+x) turned by q
    const Vector3 v(1, 0, 0), u(q.x, q.y, q.z);
    const Vector3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

float angleBetween(const Vector3& a, const Vector3& b) {
    return clampedAcos(dot(normalize(a), normalize(b)));
}

double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

class LossyMatch : public ::testing::Test {
  protected:
    LossyMatch() {
        rocks.push_back(std::make_unique<Object3d>(&rockShape, Vector3(-150, -150, -150)));
        rocks.push_back(std::make_unique<Object3d>(&rockShape, Vector3(150, 150, 150)));
    }

    void host() {
        ASSERT_TRUE(initialiseEnet());
        initRivals();
        initMatch();
        MatchServerSettings settings;
        settings.rivals = 0;
        settings.limit = {3, 0};
        server = std::make_unique<MatchServer>(settings);
        NetServerConfig config;
        config.address = "127.0.0.1";
        config.port = 0;
        config.protocol.playerLimit = 4;
        config.protocol.connects.burst = 100000;
        std::string error;
        ASSERT_TRUE(server->open(config, error)) << error;
        for (LossyRelay* relay : {&toAlpha, &toBravo})
            ASSERT_TRUE(relay->open(server->network().port(), error)) << error;
    }

    uint64_t nowMs() const { return uint64_t(server->tick()) * 1000 / 60; }

    // One server step with both clients served and both relays pumped around it, then each
    // step's extra: the script's controls before, the measurement after.
    bool stepUntil(const std::function<bool()>& done) {
        for (int n = 0; n < kPatienceSteps; ++n) {
            if (done())
                return true;
            if (script)
                script();
            alpha.serve(server->tick());
            bravo.serve(server->tick());
            toAlpha.pump(nowMs());
            toBravo.pump(nowMs());
            server->step(1);
            toAlpha.pump(nowMs());
            toBravo.pump(nowMs());
            if (measure)
                measure();
        }
        return done();
    }
    void steps(int count) {
        int n = 0;
        stepUntil([&] { return n++ >= count; });
    }

    Ball rockShape{2};
    std::vector<std::unique_ptr<Object3d>> rocks;
    std::unique_ptr<MatchServer> server;
    LossyRelay toAlpha{RelaySettings{50, 10, 0.05, 2701, 4096, 600000}};
    LossyRelay toBravo{RelaySettings{50, 10, 0.05, 2702, 4096, 600000}};
    RelayedClient alpha, bravo;
    std::function<void()> script;
    std::function<void()> measure;
};

TEST_F(LossyMatch, TwoPlayersFlyAndFightThroughDelayAndLoss) {
    host();
    alpha.join(toAlpha, "Alpha");
    bravo.join(toBravo, "Bravo");
    ASSERT_TRUE(stepUntil([&] { return craftOf(alpha) && craftOf(bravo); }));
    const uint16_t alphaId = server->craftIdOf(alpha.place());
    CraftSample seen;
    ASSERT_TRUE(stepUntil([&] {
        return bravo.buffer.craftAt(alphaId, bravo.drawTick(server->tick()), seen);
    })) << "Bravo sees Alpha's craft";
    RemotePlayer& alphaCraft = *craftOf(alpha);

    // The server's history of Alpha's craft, step by step, against what Bravo draws of it.
    DrawnPlaceError drawn(bravo, alphaCraft, alphaId);
    measure = [&] { drawn.sample(server->tick()); };

    const Vector3 start = alphaCraft.position, startForward = alphaCraft.forward;
    int step = 0;
    script = [&] { TurningFlight::controls(alpha, ++step); };
    steps(300);
    script = nullptr;
    const float turned = angleBetween(startForward, alphaCraft.forward);
    EXPECT_NEAR(turned, TurningFlight::kTurningSteps * TurningFlight::kTurnPerStep, 0.05f)
        << "every turn arrived, once";
    EXPECT_GT(length(alphaCraft.position - start), 20);
    // Bravo sees it where the server had it 100 ms ago, facing as it faced.
    ASSERT_TRUE(bravo.buffer.craftAt(alphaId, bravo.drawTick(server->tick()), seen));
    EXPECT_GT(length(seen.position - start), 20) << "the throttle moved it as Bravo sees it";
    EXPECT_NEAR(angleBetween(startForward, noseOf(seen.orientation)), turned, 0.05f);
    measure = nullptr;

    // Measured here: p99 0.015 units, the largest 0.015 (at about 16 units a second and while
    // turning 1.2 rad a second); the quantised positions alone are a hundredth off.
    const std::vector<double>& errors = drawn.errors();
    ASSERT_GT(errors.size(), 200u);
    const double p99 = percentile(errors, 0.99);
    const double worst = percentile(errors, 1.0);
    EXPECT_LT(p99, 0.5) << "the interpolated place within half a unit of the server's history";
    EXPECT_LT(worst, 2.0);
    // The own craft's prediction covers the steps between the newest input the server applied
    // and the newest one sent: about the round trip plus a snapshot interval.
    // Measured here: p99 9 steps, the largest 9 (150 ms).
    std::vector<double> horizons(alpha.horizons.begin(), alpha.horizons.end());
    ASSERT_GT(horizons.size(), 50u);
    const double horizonP99 = percentile(horizons, 0.99);
    EXPECT_LT(horizonP99, 24) << "0.4 s";
    std::printf("interpolation error p99 %.3f max %.3f units over %zu draws; prediction "
                "horizon p99 %.0f max %.0f steps; relay to server lost %llu of %llu, to client "
                "lost %llu of %llu\n",
                p99, worst, errors.size(), horizonP99, percentile(horizons, 1.0),
                (unsigned long long)(toAlpha.toServer().lost + toBravo.toServer().lost),
                (unsigned long long)(toAlpha.toServer().lost + toBravo.toServer().lost +
                                     toAlpha.toServer().forwarded + toBravo.toServer().forwarded),
                (unsigned long long)(toAlpha.toClient().lost + toBravo.toClient().lost),
                (unsigned long long)(toAlpha.toClient().lost + toBravo.toClient().lost +
                                     toAlpha.toClient().forwarded + toBravo.toClient().forwarded));
    EXPECT_GT(toAlpha.toClient().lost + toBravo.toClient().lost, 0u) << "the loss was there";

    // Face to face, 2.5 units apart: Alpha fires every 10 steps until Bravo's craft dies.
    RemotePlayer& target = *craftOf(bravo);
    const uint16_t targetId = server->craftIdOf(bravo.place());
    alphaCraft.position = Vector3(200, 0, 0);
    alphaCraft.setAxes(Vector3(1, 0, 0), Vector3(0, 1, 0));
    alphaCraft.speed = 0; // stands still: the throttle is 0 from now on
    target.position = Vector3(202.5f, 0, 0);
    target.setAxes(Vector3(-1, 0, 0), Vector3(0, 1, 0));
    target.shieldRegen = 0;
    step = 0;
    script = [&] {
        alpha.controls.throttle = 0;
        if (++step % 10 == 0)
            alpha.controls.firePrimary = true;
    };
    ASSERT_TRUE(stepUntil([&] {
        return bravo.heard(GameEventKind::Death) && alpha.heard(GameEventKind::Score);
    })) << "Bravo's shield at "
        << target.shield;
    for (const RelayedClient* client : {&alpha, &bravo})
        for (const ClientNotice& n : client->seen)
            if (n.kind == ClientNotice::Kind::Event && n.event.kind == GameEventKind::Death) {
                EXPECT_EQ(n.event.craft, targetId);
                EXPECT_EQ(n.event.killer, alphaId);
            }
    EXPECT_EQ(toAlpha.toServer().overflow + toBravo.toClient().overflow, 0u);
    EXPECT_EQ(toAlpha.toServer().foreign + toBravo.toServer().foreign, 0u);
}

// The hit test that judged a shot: where the target really was, and where the shot was.
class ShotWatch final : public GameListener {
  public:
    explicit ShotWatch(const Player& target_) : target(target_) { addGameListener(this); }
    ~ShotWatch() override { removeGameListener(this); }
    void onShotHit(const Projectile& shot, const Object3d& hit, const Vector3& /*point*/) override {
        if (&hit != &target)
            return;
        ++hits;
        missedBy =
            length(closestPointOnSegment(
                       shot.position, shot.position + shot.velocity * FixedStepClock::kStepSeconds,
                       target.position) -
                   target.position);
    }
    const Player& target;
    int hits = 0;
    float missedBy = 0; // how far the shot's last step passed the target as it is
};

// Bravo's craft crosses Alpha's line of fire at 8 units a second; Alpha, standing still, fires
// when the Bravo it sees (100 ms behind the snapshots, which are 50 ms on their way) will be on
// its line of fire when the slow plasma shot gets there. The server judges the shot where Alpha
// saw Bravo: a hit, though Bravo itself was two units further on by then.
TEST_F(LossyMatch, AShotCountsWhereTheShooterSawTheTargetThroughTheDelay) {
    host();
    alpha.join(toAlpha, "Alpha");
    bravo.join(toBravo, "Bravo");
    ASSERT_TRUE(stepUntil([&] { return craftOf(alpha) && craftOf(bravo); }));
    RemotePlayer& shooter = *craftOf(alpha);
    RemotePlayer& target = *craftOf(bravo);
    const uint16_t targetId = server->craftIdOf(bravo.place());
    constexpr float kCrossing = 8, kDistance = 2.5f;
    shooter.position = Vector3(200, 0, 0);
    shooter.setAxes(Vector3(1, 0, 0), Vector3(0, 1, 0));
    shooter.speed = 0;
    shooter.energy = 100;
    target.position = Vector3(200 + kDistance, 0, -30);
    target.setAxes(Vector3(0, 0, 1), Vector3(0, 1, 0));
    target.speed = kCrossing;
    target.shieldRegen = 0;
    uint32_t firedAt = 0; // the server step Alpha fired at
    script = [&] {
        alpha.controls.throttle = 0;
        bravo.controls.throttle = int8_t(kCrossing);
    };
    steps(60); // the jump out of Alpha's view, and a round trip measured
    ASSERT_GT(server->network().protocol().roundTripSteps(alpha.place()), 3u);
    ShotWatch watch(target);
    // A plasma shot from a craft at throttle 0 flies 2 units a second.
    const float flightSeconds = kDistance / 2;
    script = [&] {
        alpha.controls.throttle = 0;
        bravo.controls.throttle = int8_t(kCrossing);
        CraftSample seen;
        if (firedAt == 0 && alpha.buffer.craftAt(targetId, alpha.drawTick(server->tick()), seen) &&
            seen.position.z + kCrossing * flightSeconds >= 0) {
            alpha.controls.firePrimary = true;
            firedAt = server->tick();
        }
    };
    // The shot lives 100 steps; the input reaches the server well within another 60.
    ASSERT_TRUE(
        stepUntil([&] { return watch.hits > 0 || (firedAt && server->tick() > firedAt + 160); }));
    const int rewind = server->rewindOf(alpha.place());
    std::printf("round trip %u steps, rewind %d steps, Bravo %.2f units from the shot's path\n",
                server->network().protocol().roundTripSteps(alpha.place()), rewind,
                double(watch.missedBy));
    EXPECT_EQ(watch.hits, 2) << "both shots of the pair hit where Alpha saw Bravo";
    // The shots met Bravo as Alpha saw it, the edge of its shield first: Bravo itself was
    // over a unit and a half further on, beyond the 0.6 of its shield.
    EXPECT_GT(watch.missedBy, 1.0f) << "the world as it is would have had a miss";
    EXPECT_GE(rewind, HitRewind::kInterpolationDelaySteps + 5) << "about 100 ms round trip";
    EXPECT_LE(rewind, HitRewind::kMaxRewindSteps);
}

} // namespace
