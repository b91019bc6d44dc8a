// SPDX-License-Identifier: MIT
// snapshotBudget_test.cpp -- what a match's snapshots cost on the wire: sixteen crafts flying,
// turning and firing, sent twenty times a second as deltas, must leave room under 8 kB a second
#include "net/ClientProtocol.h"
#include "net/ServerProtocol.h"
#include "net/protocol.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kCrafts = 16;
constexpr int kTicksPerSecond = 60;
constexpr int kTicksPerSnapshot = 3; // 20 snapshots a second
constexpr int kSeconds = 10;

// A match in numbers: every craft flies at full throttle on a circle of its own, turning all the
// time, with its energy and shield regenerating, and fires a pair of shots every second (a
// click a second each, some pilots more, some less); shots live 100 steps.
class Match {
  public:
    Snapshot at(int tick) {
        Snapshot s;
        s.serverTick = uint32_t(tick);
        for (int index = 0; index < kCrafts; ++index)
            s.crafts.push_back(craftAt(index, tick));
        fire(tick);
        for (const Shot& shot : shots_)
            if (tick - shot.state.firedTick < 100)
                s.shots.push_back(shot.state);
        sortById(s);
        return s;
    }

  private:
    struct Shot {
        ShotState state;
    };

    CraftState craftAt(int index, int tick) const {
        const float seconds = float(tick) / kTicksPerSecond;
        const float angle = seconds * 0.4f + float(index);
        const float radius = 25;
        CraftSample craft;
        craft.id = uint16_t(index + 1);
        craft.team = index % 4;
        craft.position = {radius * std::cos(angle) + float(index) * 7, float(index) - 8,
                          radius * std::sin(angle)};
        craft.orientation = {0, std::sin(-angle / 2), 0, std::cos(-angle / 2)};
        craft.speed = 10;
        craft.energy = std::fmod(40 + seconds * 10 + float(index) * 5, 100);
        craft.shield = std::fmod(60 + seconds + float(index), 100);
        return quantiseCraft(craft);
    }

    void fire(int tick) {
        for (int index = 0; index < kCrafts; ++index) {
            if ((tick + index * 7) % kTicksPerSecond != 0)
                continue;
            const CraftState craft = craftAt(index, tick);
            for (int mount = 0; mount < 2; ++mount) {
                Shot shot;
                shot.state.id = nextShot_++;
                shot.state.owner = craft.id;
                shot.state.weapon = uint8_t(index % 5);
                shot.state.firedTick = uint32_t(tick);
                shot.state.start = craft.position;
                shot.state.start.x += mount == 0 ? 700 : -700; // the wing tips
                shot.state.velocity = quantiseVelocity({60, 0, 20});
                shots_.push_back(shot);
            }
        }
    }

    std::vector<Shot> shots_;
    uint16_t nextShot_ = 1;
};

TEST(SnapshotBudget, SixteenCraftsInAMatchCostWellUnderEightKilobytesASecond) {
    ServerProtocol server{ServerSettings()};
    ClientProtocol client("Budget");
    server.connected(1, 0x0100007f, 0);
    client.connected();
    for (const ClientProtocol::Message& message : client.takeOutgoing())
        server.received(1, message.channel, message.bytes.data(), message.bytes.size());
    for (const Outgoing& message : server.takeOutgoing())
        client.received(message.channel, message.bytes.data(), message.bytes.size());
    ASSERT_EQ(client.state(), ClientState::Joined);

    Match match;
    size_t bytes = 0;
    uint32_t inputTick = 0;
    for (int tick = kTicksPerSnapshot; tick <= kSeconds * kTicksPerSecond;
         tick += kTicksPerSnapshot) {
        Snapshot state = match.at(tick);
        state.ownCraft = 1;
        ASSERT_TRUE(server.sendSnapshot(0, state));
        for (const Outgoing& message : server.takeOutgoing()) {
            bytes += message.bytes.size();
            client.received(message.channel, message.bytes.data(), message.bytes.size());
        }
        // The client's inputs acknowledge what it holds: the usual case, nothing lost.
        InputFrame frame;
        frame.tick = ++inputTick;
        ASSERT_TRUE(client.sendInput(frame));
        for (const ClientProtocol::Message& message : client.takeOutgoing())
            server.received(1, message.channel, message.bytes.data(), message.bytes.size());
        server.takeNotices();
    }
    const std::vector<ClientNotice> notices = client.takeNotices();
    ASSERT_FALSE(notices.empty());
    const Snapshot& last = notices.back().snapshot;
    EXPECT_EQ(last.crafts.size(), size_t(kCrafts));
    EXPECT_EQ(client.drops().total(), 0u);
    EXPECT_EQ(server.drops().total(), 0u);

    const double perSecond = double(bytes) / kSeconds;
    std::printf("snapshots: %.0f bytes a second, %.0f a snapshot\n", perSecond,
                perSecond * kTicksPerSnapshot / kTicksPerSecond);
    // ENet and UDP add about 30 bytes a packet, 600 a second at 20 snapshots a second; what is
    // left under 8000 is for the events and for crafts that turn and fire more than these.
    EXPECT_LT(perSecond + 600, 6500.0);
}

} // namespace
