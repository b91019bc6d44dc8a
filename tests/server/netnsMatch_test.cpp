// SPDX-License-Identifier: MIT
// netnsMatch_test.cpp -- a hosted match whose two players reach the server across a real link
// between two network namespaces that delays every frame 100 +- 20 ms each way (about 200 ms
// round trip) and loses 2 % each way (tests/support/NamespaceLink.h): both join, one player's
// throttle and turns fly its craft as the other sees it, a shot from one kills the other, and
// the other craft's interpolated place and the own craft's prediction horizon stay in bounds.
//
// The server and both clients live in this process, so the server's history is at hand as the
// ground truth; the server's socket is made in the server side's namespace and the clients' in
// the client side's, so every datagram between them crosses the link. The delays are the wall
// clock's, so the server steps at 60 a second of it, as the program does. Skipped where the
// namespaces cannot be made (not root, no vde-switch or vde-wirefilter, no namespaces).
#include "bench/sampleStats.h"
#include "flight/RemotePlayer.h"
#include "match/matchPlay.h"
#include "match/remoteCrafts.h"
#include "match/rivals.h"
#include "net/enetLibrary.h"
#include "scene/BoundingSphere.h"
#include "scene/Geometry.h"
#include "scene/Object3d.h"
#include "scene/Quaternion.h"
#include "server/MatchServer.h"
#include "tests/support/NamespaceLink.h"
#include "tests/support/DrawnPlace.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/hostedCraft.h"
#include "tests/support/roundTrips.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStep = std::chrono::microseconds(16667);    // one server step of the wall clock
constexpr auto kFarBehind = std::chrono::milliseconds(250); // later: the clock starts anew
constexpr int kPatienceSteps = 60 * 120; // two minutes of server steps: far beyond any need

// A client that flies by a script across the link.
struct LinkedClient : ScriptedClient {
    // Connects from the client side's namespace: the socket is made there.
    void join(const NamespaceLink& link, uint16_t port, const char* name) {
        const NamespaceLink::Inside inside(link, NamespaceLink::Side::Client);
        ASSERT_TRUE(inside.ok() && link.holds(NamespaceLink::Side::Client))
            << "a client's socket anywhere else would send to the link's address elsewhere";
        NetClientConfig config;
        config.host = NamespaceLink::serverAddress();
        config.port = port;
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

class NetnsMatch : public ::testing::Test {
  protected:
    NetnsMatch() {
        rocks.push_back(std::make_unique<Object3d>(&rockShape, Vector3(-150, -150, -150)));
        rocks.push_back(std::make_unique<Object3d>(&rockShape, Vector3(150, 150, 150)));
    }

    void SetUp() override {
        std::string message;
        const NamespaceLink::Opened opened = link.open(message);
        if (opened == NamespaceLink::Opened::Unavailable)
            GTEST_SKIP() << message;
        ASSERT_EQ(opened, NamespaceLink::Opened::Ready) << message;
    }

    // The round trip the link gives datagrams, before any game traffic: 200 numbered ones.
    void measureLink() {
        RoundTrips trips;
        std::string error;
        const bool measured = measureRoundTrips(link, 200, 10, 2000, 30000, trips, error);
        ASSERT_TRUE(measured) << error << "\n" << link.logs();
        ASSERT_GT(trips.ms.size(), 150u);
        const double median = percentile(trips.ms, 0.5);
        std::printf("link round trip: min %.0f median %.0f p90 %.0f max %.0f ms; %u of %zu lost\n",
                    percentile(trips.ms, 0), median, percentile(trips.ms, 0.9),
                    percentile(trips.ms, 1), trips.lost, trips.ms.size() + trips.lost);
        // Each way 80 to 120 ms are added: never under 160 ms, about 200 ms in the middle (more
        // on a busy machine, whose programs forward the frames late). Measured here: least 173 to
        // 190, median 212 to 219, largest 234 to 275 ms; 5 to 12 of 200 lost (2 % each way).
        EXPECT_GE(percentile(trips.ms, 0), 155);
        EXPECT_GT(median, 180);
        EXPECT_LT(median, 300);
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
        config.address = NamespaceLink::serverAddress(); // there only: binding fails elsewhere
        config.port = 0;
        config.protocol.playerLimit = 4;
        config.protocol.connects.burst = 100000;
        std::string error;
        const NamespaceLink::Inside inside(link, NamespaceLink::Side::Server);
        ASSERT_TRUE(inside.ok() && link.holds(NamespaceLink::Side::Server));
        ASSERT_TRUE(server->open(config, error)) << error;
    }

    // Waits for the wall clock's next step; far behind it, starts the clock anew rather than run
    // a burst of steps with no time between them.
    void pace() {
        next += kStep;
        const Clock::time_point now = Clock::now();
        if (now > next + kFarBehind) {
            next = now;
            ++restarts;
        }
        std::this_thread::sleep_until(next);
    }

    // One server step with both clients served before it, then each step's extra: the script's
    // controls before, the measurement after.
    bool stepUntil(const std::function<bool()>& done) {
        if (next == Clock::time_point())
            next = Clock::now();
        for (int n = 0; n < kPatienceSteps; ++n) {
            if (done())
                return true;
            if (script)
                script();
            alpha.serve(server->tick());
            bravo.serve(server->tick());
            server->step(0);
            if (measure)
                measure();
            pace();
        }
        return done();
    }
    void steps(int count) {
        int n = 0;
        stepUntil([&] { return n++ >= count; });
    }

    NamespaceLink link{LinkSettings{100, 20, 2}}; // first made, last removed
    Ball rockShape{2};
    std::vector<std::unique_ptr<Object3d>> rocks;
    std::unique_ptr<MatchServer> server;
    LinkedClient alpha, bravo;
    std::function<void()> script;
    std::function<void()> measure;
    Clock::time_point next;
    int restarts = 0; // times the steps fell far behind the wall clock
};

TEST_F(NetnsMatch, TwoPlayersFlyAndFightAcrossADelayedLossyLink) {
    measureLink();
    host();
    alpha.join(link, server->network().port(), "Alpha");
    bravo.join(link, server->network().port(), "Bravo");
    ASSERT_TRUE(stepUntil([&] { return craftOf(alpha) && craftOf(bravo); }));
    ASSERT_TRUE(stepUntil([&] { return alpha.heardJoinOf("Bravo") && bravo.heardJoinOf("Alpha"); }))
        << "each hears of the other's craft";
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
    steps(360);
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

    // Measured here: p99 0.004 to 0.014 units (0.16 in one run of 14), the largest 0.32.
    const std::vector<double>& errors = drawn.errors();
    ASSERT_GT(errors.size(), 200u);
    const double p99 = percentile(errors, 0.99);
    const double worst = percentile(errors, 1.0);
    EXPECT_LT(p99, 0.5) << "the interpolated place within half a unit of the server's history";
    // The own craft's prediction covers the steps between the newest input the server applied
    // and the newest one sent: about the round trip (12 steps) plus a snapshot interval.
    // Measured here: median 14 to 15, p99 15 to 16 steps.
    std::vector<double> horizons(alpha.horizons.begin(), alpha.horizons.end());
    ASSERT_GT(horizons.size(), 50u);
    const double horizonP99 = percentile(horizons, 0.99);
    EXPECT_LT(horizonP99, 30) << "0.5 s";
    std::printf("interpolation error p99 %.3f max %.3f units over %zu draws; prediction horizon "
                "median %.0f p99 %.0f max %.0f steps; the steps fell far behind the clock %d "
                "times\n",
                p99, worst, errors.size(), percentile(horizons, 0.5), horizonP99,
                percentile(horizons, 1.0), restarts);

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
    for (const LinkedClient* client : {&alpha, &bravo})
        for (const ClientNotice& n : client->seen)
            if (n.kind == ClientNotice::Kind::Event && n.event.kind == GameEventKind::Death) {
                EXPECT_EQ(n.event.craft, targetId);
                EXPECT_EQ(n.event.killer, alphaId);
            }
}

} // namespace
