// SPDX-License-Identifier: MIT
// interpolation_test.cpp -- remote crafts between two snapshots and shots along their flight:
// the blend's ends are the snapshots' states, its middle lies between, the orientation turns the
// short way, and a craft the pair does not both hold is not made up
#include "net/interpolation.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

CraftState craft(uint16_t id, const Vector3& position, float yaw, float shield = 100,
                 bool alive = true) {
    CraftSample sample;
    sample.id = id;
    sample.team = 2;
    sample.position = position;
    sample.orientation = {0, std::sin(yaw / 2), 0, std::cos(yaw / 2)}; // about y
    sample.speed = 10;
    sample.shield = shield;
    sample.energy = 50;
    sample.alive = alive;
    return quantiseCraft(sample);
}

float yawOf(const Quaternion& q) {
    return 2 * std::atan2(q.y, q.w);
}

TEST(Interpolation, ACraftBlendsFromOneStateToTheNext) {
    const CraftState from = craft(4, {0, 0, 0}, 0, 80);
    const CraftState to = craft(4, {1, -2, 4}, 0.15f, 60, false);
    const struct {
        float t;
        Vector3 position;
        float yaw, shield;
        bool alive;
    } cases[] = {
        {-1, {0, 0, 0}, 0, 80, true}, // clamped to the first state
        {0, {0, 0, 0}, 0, 80, true},
        {0.25f, {0.25f, -0.5f, 1}, 0.0375f, 75, true},
        {0.5f, {0.5f, -1, 2}, 0.075f, 70, true}, // still alive until the later state
        {1, {1, -2, 4}, 0.15f, 60, false},
        {2, {1, -2, 4}, 0.15f, 60, false}, // clamped to the second state
    };
    for (const auto& c : cases) {
        const CraftSample out = interpolateCraft(from, to, c.t);
        EXPECT_NEAR(out.position.x, c.position.x, kPositionStep) << c.t;
        EXPECT_NEAR(out.position.y, c.position.y, kPositionStep) << c.t;
        EXPECT_NEAR(out.position.z, c.position.z, kPositionStep) << c.t;
        EXPECT_NEAR(yawOf(out.orientation), c.yaw, 0.0005f) << c.t;
        EXPECT_NEAR(out.shield, c.shield, kShieldStep) << c.t;
        EXPECT_EQ(out.alive, c.alive) << c.t;
        EXPECT_EQ(out.id, 4);
        EXPECT_EQ(out.team, 2);
    }
}

TEST(Interpolation, TheOrientationTurnsTheShortWayWhateverTheSignOnTheWire) {
    // Nearly a whole turn apart as angles, a small step as orientations.
    const CraftState from = craft(1, {0, 0, 0}, 3.1f);
    const CraftState to = craft(1, {0, 0, 0}, -3.1f);
    const CraftSample middle = interpolateCraft(from, to, 0.5f);
    EXPECT_NEAR(std::fabs(yawOf(middle.orientation)), 3.14159f, 0.001f);
    const Quaternion& q = middle.orientation;
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5f);
}

TEST(Interpolation, AShotIsWhereItsStraightFlightHasTakenIt) {
    ShotState shot;
    shot.firedTick = 120;
    shot.start = quantisePosition({-50, 2, 3});
    shot.velocity = quantiseVelocity({66, 0, -6});
    const struct {
        double tick;
        Vector3 expected;
    } cases[] = {
        {120, {-50, 2, 3}},
        {180, {16, 2, -3}}, // one second later
        {150.5, {-16.45f, 2, -0.05f}},
    };
    for (const auto& c : cases) {
        const Vector3 at = shotPositionAt(shot, c.tick, 60);
        EXPECT_NEAR(at.x, c.expected.x, 0.001f) << c.tick;
        EXPECT_NEAR(at.y, c.expected.y, 0.001f) << c.tick;
        EXPECT_NEAR(at.z, c.expected.z, 0.001f) << c.tick;
    }
}

Snapshot snapshotAt(uint32_t tick, std::vector<CraftState> crafts) {
    Snapshot s;
    s.sequence = tick;
    s.serverTick = tick;
    s.crafts = std::move(crafts);
    return s;
}

TEST(Interpolation, TheBufferDrawsACraftBetweenTheSnapshotsAroundTheMoment) {
    InterpolationBuffer buffer;
    CraftSample out;
    EXPECT_FALSE(buffer.craftAt(1, 10, out));
    buffer.add(snapshotAt(100, {craft(1, {0, 0, 0}, 0)}));
    buffer.add(snapshotAt(103, {craft(1, {3, 0, 0}, 0), craft(2, {9, 9, 9}, 0)}));
    buffer.add(snapshotAt(106, {craft(1, {9, 0, 0}, 0), craft(2, {9, 9, 12}, 0)}));
    buffer.add(snapshotAt(104, {craft(1, {-99, 0, 0}, 0)})); // older than the newest: ignored
    EXPECT_EQ(buffer.size(), 3u);
    EXPECT_EQ(buffer.newestTick(), 106u);
    const struct {
        uint16_t id;
        double tick;
        bool found;
        float x;
    } cases[] = {
        {1, 90, true, 0}, // before them all: the oldest as it is
        {1, 100, true, 0},   {1, 101.5, true, 1.5f}, {1, 103, true, 3},
        {1, 105, true, 7},   {1, 200, true, 9}, // after them all: the newest, no guess ahead
        {2, 101, false, 0}, // joined between 100 and 103: not made up before it is there
        {2, 104.5, true, 9}, {3, 104, false, 0},
    };
    for (const auto& c : cases) {
        CraftSample sample;
        const bool found = buffer.craftAt(c.id, c.tick, sample);
        EXPECT_EQ(found, c.found) << c.id << " at " << c.tick;
        if (found && c.found) {
            EXPECT_NEAR(sample.position.x, c.x, kPositionStep) << c.id << " at " << c.tick;
        }
    }
    for (uint32_t tick = 109; tick < 109 + 3 * InterpolationBuffer::kHeld; tick += 3)
        buffer.add(snapshotAt(tick, {craft(1, {0, 0, 0}, 0)}));
    EXPECT_EQ(buffer.size(), InterpolationBuffer::kHeld);
}

} // namespace
