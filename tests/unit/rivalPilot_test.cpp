// SPDX-License-Identifier: MIT
// rivalPilot_test.cpp -- the rival pilot's decision of one step: where it turns, how fast it
// flies and whether it fires, for the places a target and a rock can be
#include "flight/RivalPilot.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr float kStep = 1.0f / 60;
const PilotWeapon kEnergy{true, 10, 2}; // fast, cheap: 16.7 units of reach per throttle step
const PilotWeapon kPlasma{true, 2, 10}; // slow, dear
const PilotWeapon kNone{};

// A craft at the origin flying +x with +y up (right is +z), full of energy, Energy and Plasma
// guns, the field's middle right ahead of it.
PilotView craftAtOrigin() {
    PilotView v;
    v.seconds = kStep;
    v.forward = {1, 0, 0};
    v.up = {0, 1, 0};
    v.right = {0, 0, 1};
    v.energy = 100;
    v.primary = kEnergy;
    v.secondary = kPlasma;
    v.home = {10, 0, 0};
    return v;
}

PilotView withTarget(const Vector3& at, const Vector3& velocity = {}) {
    PilotView v = craftAtOrigin();
    v.hasTarget = true;
    v.targetPosition = at;
    v.targetVelocity = velocity;
    return v;
}

int sign(float turn) {
    return turn > 1e-4f ? 1 : (turn < -1e-4f ? -1 : 0);
}

} // namespace

TEST(RivalPilot, TurnsTowardTheTargetAndFiresOnlyInTheConeAndReach) {
    // Yaw: +1 turns the nose toward -right (-z), -1 toward right (+z); pitch +1 toward up.
    struct Case {
        const char* name;
        PilotView view;
        float fireWait; // seconds still to wait before firing
        int yaw, pitch;
        bool primary, secondary;
        float throttle;
    } cases[] = {
        {"dead ahead within reach", withTarget({10, 0, 0}), 0, 0, 0, true, false, 1},
        {"slightly right, inside the cone", withTarget({10, 0, 0.3f}), 0, -1, 0, true, false, 1},
        {"right, outside the cone", withTarget({10, 0, 3}), 0, -1, 0, false, false, 1},
        {"left", withTarget({0, 0, -10}), 0, 1, 0, false, false, 1},
        {"right", withTarget({0, 0, 10}), 0, -1, 0, false, false, 1},
        {"above", withTarget({0, 10, 0}), 0, 0, 1, false, false, 1},
        {"below and ahead", withTarget({10, -5, 0}), 0, 0, -1, false, false, 1},
        {"straight behind: turns right", withTarget({-10, 0, 0}), 0, -1, 0, false, false, 1},
        {"ahead within reach but beyond the firing range", withTarget({40, 0, 0}), 0, 0, 0, false,
         false, 6},
        {"ahead beyond every reach: chases", withTarget({200, 0, 0}), 0, 0, 0, false, false, 6},
        {"ahead, a little beyond the firing distance", withTarget({20, 0, 0}), 0, 0, 0, true, false,
         2},
        {"too close: stops", withTarget({3, 0, 0}), 0, 0, 0, true, false, 0},
        {"crossing to the right: leads it", withTarget({10, 0, 0}, {0, 0, 5}), 0, -1, 0, false,
         false, 1},
        {"ahead but the last firing too recent", withTarget({10, 0, 0}), 0.1f, 0, 0, false, false,
         1},
    };
    for (Case& c : cases) {
        PilotMemory memory;
        memory.fireWait = c.fireWait;
        const PilotOrders o = decidePilot(c.view, memory);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sign(o.yaw), c.yaw) << o.yaw;
        EXPECT_EQ(sign(o.pitch), c.pitch) << o.pitch;
        EXPECT_LE(std::abs(o.yaw), kPilotMaxTurn);
        EXPECT_LE(std::abs(o.pitch), kPilotMaxTurn);
        EXPECT_EQ(o.firePrimary, c.primary);
        EXPECT_EQ(o.fireSecondary, c.secondary);
        EXPECT_FLOAT_EQ(o.throttle, c.throttle);
        if (o.firePrimary || o.fireSecondary) {
            EXPECT_FLOAT_EQ(memory.fireWait, kPilotFireInterval) << "the next firing waits";
        }
    }
}

// The cone's edge, either side and above and below: a rival fires at a target just inside its
// 0.05 radians, never at one just outside (a wider cone has rivals firing wide of the player).
TEST(RivalPilot, TheFireConeEndsAtItsEdge) {
    const float distance = 10;
    const struct {
        float radians;
        bool fires;
    } cases[] = {{0.045f, true}, {0.0495f, true}, {0.051f, false}, {0.06f, false}, {0.2f, false}};
    for (const auto& c : cases) {
        const float off = distance * std::tan(c.radians);
        for (const Vector3& at : {Vector3(distance, 0, off), Vector3(distance, 0, -off),
                                  Vector3(distance, off, 0), Vector3(distance, -off, 0)}) {
            PilotMemory memory;
            const PilotOrders o = decidePilot(withTarget(at), memory);
            EXPECT_EQ(o.firePrimary, c.fires)
                << c.radians << " off the nose at " << at.y << ", " << at.z;
            EXPECT_FALSE(o.fireSecondary) << c.radians;
        }
    }
}

TEST(RivalPilot, FiresOnlyWhatItsEnergyPaysFor) {
    struct Case {
        const char* name;
        PilotWeapon primary, secondary;
        float energy;
        bool firePrimary, fireSecondary;
    } cases[] = {
        {"full: the primary", kEnergy, kPlasma, 100, true, false},
        {"enough for the primary only", kEnergy, kPlasma, 5, true, false},
        {"exactly the cost is not enough", kEnergy, kPlasma, 2, false, false},
        {"empty", kEnergy, kPlasma, 0, false, false},
        {"no primary: the secondary", kNone, kEnergy, 100, false, true},
        {"no primary, too little for the secondary", kNone, kPlasma, 5, false, false},
        {"no guns", kNone, kNone, 100, false, false},
    };
    for (const Case& c : cases) {
        PilotView v = withTarget({10, 0, 0});
        v.primary = c.primary;
        v.secondary = c.secondary;
        v.energy = c.energy;
        PilotMemory memory;
        const PilotOrders o = decidePilot(v, memory);
        EXPECT_EQ(o.firePrimary, c.firePrimary) << c.name;
        EXPECT_EQ(o.fireSecondary, c.fireSecondary) << c.name;
    }
}

TEST(RivalPilot, RocksAndBouncesComeBeforeTheTarget) {
    struct Case {
        const char* name;
        Vector3 rock; // on the path, left or right of the nose
        int yaw, pitch;
    } cases[] = {
        {"rock ahead, a little left: turns right", {8, 0, -1}, -1, 0},
        {"rock ahead, a little right: turns left", {8, 0, 1}, 1, 0},
        {"rock ahead, a little above: dives", {8, 1, 0}, 0, -1},
        {"rock dead ahead: climbs", {8, 0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        PilotView v = withTarget({10, 0, 0}); // the target in the cone, behind the rock
        v.rockAhead = true;
        v.rockCentre = c.rock;
        PilotMemory memory;
        const PilotOrders o = decidePilot(v, memory);
        EXPECT_EQ(sign(o.yaw), c.yaw) << c.name;
        EXPECT_EQ(sign(o.pitch), c.pitch) << c.name;
        EXPECT_FALSE(o.firePrimary || o.fireSecondary) << c.name << ": the rock would take it";
    }

    PilotView v = withTarget({10, 0, 0});
    PilotMemory memory;
    pilotBounced(memory, {1, 0, 0.2f}); // bounced off something just ahead, a little right
    const PilotOrders away = decidePilot(v, memory);
    EXPECT_EQ(sign(away.yaw), 1) << "turns away, to the left";
    EXPECT_FALSE(away.firePrimary || away.fireSecondary);
    int steps = 1;
    for (; memory.breakOffLeft > 0 && steps < 100; ++steps)
        EXPECT_FALSE(decidePilot(v, memory).firePrimary);
    EXPECT_NEAR(steps * v.seconds, kPilotBreakOffSeconds, 2 * v.seconds);
    EXPECT_TRUE(decidePilot(v, memory).firePrimary) << "back on the target after the break-off";
}

TEST(RivalPilot, WithoutATargetHeadsHomeThenHoldsTheCourse) {
    PilotView far = craftAtOrigin();
    far.home = {0, 0, 100}; // far to the right
    PilotMemory memory;
    const PilotOrders o = decidePilot(far, memory);
    EXPECT_EQ(sign(o.yaw), -1);
    EXPECT_FALSE(o.firePrimary || o.fireSecondary);
    PilotView near = craftAtOrigin();
    near.home = {0, 0, 10};
    const PilotOrders hold = decidePilot(near, memory);
    EXPECT_EQ(sign(hold.yaw), 0);
    EXPECT_EQ(sign(hold.pitch), 0);
    EXPECT_GT(hold.throttle, 0);
}

TEST(RivalPilot, ReachIsTheShotsSpeedOverItsHundredSteps) {
    EXPECT_FLOAT_EQ(pilotReach(kEnergy, 0, kStep), 10 * kStep * 100);
    EXPECT_FLOAT_EQ(pilotReach(kEnergy, -3, kStep), 40 * kStep * 100);
    EXPECT_FLOAT_EQ(pilotReach(kNone, 5, kStep), 0);
}
