// SPDX-License-Identifier: MIT
// rivalPilot_test.cpp -- the rival pilot's decision of one step: where it turns, how fast it
// flies, whether and with which gun it fires, how it evades, retreats and aims, for the places a
// target, a threat and a rock can be, at several frame rates
#include "flight/RivalPilot.h"
#include "flight/RivalRandom.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr float kStep = 1.0f / 60;
const PilotWeapon kEnergy{true, 10, 2, 2};  // fast, cheap
const PilotWeapon kPlasma{true, 2, 10, 10}; // slow, dear
const PilotWeapon kNone{};

// A Normal, steady pilot that aims without error: the decisions alone.
PilotTraits exact() {
    PilotTraits t = pilotTraits(Skill::Normal, Personality::Steady);
    t.aimError = t.aimErrorPerUnit = t.aimErrorPerTurn = 0;
    return t;
}

// A craft at the origin flying +x with +y up (right is +z), full of energy, Energy and Plasma
// guns, the field's middle right ahead of it.
PilotView craftAtOrigin(float seconds = kStep) {
    PilotView v;
    v.seconds = seconds;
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

PilotOrders decide(const PilotView& v, PilotMemory& m, const PilotTraits& t = exact()) {
    RivalRandom random(7);
    return decidePilot(v, m, t, random);
}

int sign(float turn) {
    return turn > 1e-4f ? 1 : (turn < -1e-4f ? -1 : 0);
}

} // namespace

TEST(RivalPilot, TurnsTowardTheTargetAndFiresTheGunForTheRangeInTheCone) {
    // Yaw: +1 turns the nose toward -right (-z), -1 toward right (+z); pitch +1 toward up.
    const PilotTraits t = exact();
    const float closing = (t.chaseThrottle + 4) / 2;
    struct Case {
        const char* name;
        PilotView view;
        float fireWait; // seconds still to wait before firing
        int yaw, pitch;
        bool primary, secondary;
        float throttle;
    } cases[] = {
        {"dead ahead, near: the slow heavy shot arrives in time", withTarget({9, 0, 0}), 0, 0, 0,
         false, true, 4},
        {"ahead, farther: only the fast one reaches", withTarget({28, 0, 0}), 0, 0, 0, true, false,
         closing},
        {"slightly right, inside the cone", withTarget({28, 0, 0.3f}), 0, -1, 0, true, false,
         closing},
        {"right, outside the cone", withTarget({28, 0, 3}), 0, -1, 0, false, false, closing},
        {"left", withTarget({0, 0, -10}), 0, 1, 0, false, false, 4},
        {"right", withTarget({0, 0, 10}), 0, -1, 0, false, false, 4},
        {"above", withTarget({0, 10, 0}), 0, 0, 1, false, false, 4},
        {"below and ahead", withTarget({10, -5, 0}), 0, 0, -1, false, false, 4},
        {"straight behind: turns right", withTarget({-10, 0, 0}), 0, -1, 0, false, false, 4},
        {"ahead beyond the firing range: chases", withTarget({50, 0, 0}), 0, 0, 0, false, false,
         t.chaseThrottle},
        {"ahead beyond every reach: chases", withTarget({200, 0, 0}), 0, 0, 0, false, false,
         t.chaseThrottle},
        {"too close: flies on past it", withTarget({3, 0, 0}), 0, 0, 0, false, false,
         t.chaseThrottle},
        {"crossing to the right: leads it", withTarget({28, 0, 0}, {0, 0, 5}), 0, -1, 0, false,
         false, closing},
        {"ahead but the last firing too recent", withTarget({28, 0, 0}), 0.1f, 0, 0, false, false,
         closing},
    };
    for (Case& c : cases) {
        PilotMemory memory;
        memory.fireWait = c.fireWait;
        memory.seenVelocity = c.view.targetVelocity; // taken in long ago
        const PilotOrders o = decide(c.view, memory, t);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sign(o.yaw), c.yaw) << o.yaw;
        EXPECT_EQ(sign(o.pitch), c.pitch) << o.pitch;
        EXPECT_LE(std::abs(o.yaw), t.turnRate * kStep * 1.0001f);
        EXPECT_LE(std::abs(o.pitch), t.turnRate * kStep * 1.0001f);
        EXPECT_EQ(o.firePrimary, c.primary);
        EXPECT_EQ(o.fireSecondary, c.secondary);
        EXPECT_FLOAT_EQ(o.throttle, c.throttle);
        if (o.firePrimary || o.fireSecondary) {
            EXPECT_FLOAT_EQ(memory.fireWait, t.fireInterval) << "the next firing waits";
        }
    }
}

// The cone's edge, either side and above and below: a Normal, Steady rival that aims without
// error fires at a target just inside its 0.03 radians, never at one just outside (a wider cone
// has rivals firing wide of the player).
TEST(RivalPilot, TheFireConeEndsAtItsEdge) {
    const float distance = 10;
    const struct {
        float radians;
        bool fires;
    } cases[] = {
        {0.027f, true}, {0.0297f, true}, {0.0306f, false}, {0.036f, false}, {0.15f, false}};
    for (const auto& c : cases) {
        const float off = distance * std::tan(c.radians);
        for (const Vector3& at : {Vector3(distance, 0, off), Vector3(distance, 0, -off),
                                  Vector3(distance, off, 0), Vector3(distance, -off, 0)}) {
            PilotMemory memory;
            const PilotOrders o = decide(withTarget(at), memory);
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
        {"full: the fast primary at this range", kEnergy, kPlasma, 100, true, false},
        {"enough for the primary only", kEnergy, kPlasma, 5, true, false},
        {"exactly the cost is not enough", kEnergy, kPlasma, 2, false, false},
        {"empty", kEnergy, kPlasma, 0, false, false},
        {"no primary: the secondary", kNone, kEnergy, 100, false, true},
        {"no primary, the secondary cannot reach", kNone, kPlasma, 100, false, false},
        {"no guns", kNone, kNone, 100, false, false},
    };
    for (const Case& c : cases) {
        PilotView v = withTarget({20, 0, 0});
        v.primary = c.primary;
        v.secondary = c.secondary;
        v.energy = c.energy;
        PilotMemory memory;
        const PilotOrders o = decide(v, memory);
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
        PilotView v = withTarget({20, 0, 0}); // the target in the cone, behind the rock
        v.rockAhead = true;
        v.rockCentre = c.rock;
        PilotMemory memory;
        const PilotOrders o = decide(v, memory);
        EXPECT_EQ(sign(o.yaw), c.yaw) << c.name;
        EXPECT_EQ(sign(o.pitch), c.pitch) << c.name;
        EXPECT_FALSE(o.firePrimary || o.fireSecondary) << c.name << ": the rock would take it";
    }

    PilotView v = withTarget({20, 0, 0});
    PilotMemory memory;
    pilotBounced(memory, {1, 0, 0.2f}); // bounced off something just ahead, a little right
    const PilotOrders away = decide(v, memory);
    EXPECT_EQ(sign(away.yaw), 1) << "turns away, to the left";
    EXPECT_FALSE(away.firePrimary || away.fireSecondary);
    int steps = 1;
    for (; memory.breakOffLeft > 0 && steps < 100; ++steps)
        EXPECT_FALSE(decide(v, memory).firePrimary);
    EXPECT_NEAR(steps * v.seconds, kPilotBreakOffSeconds, 2 * v.seconds);
    EXPECT_TRUE(decide(v, memory).firePrimary) << "back on the target after the break-off";
}

// Judgement: what it does about a rock between, a hit, a craft on its tail and a weak shield.
TEST(RivalPilot, HoldsFireThroughRocksEvadesAfterItsReactionAndRetreatsWhenWeak) {
    const PilotTraits t = exact();
    PilotView between = withTarget({20, 0, 0});
    between.rockBetween = true;
    PilotMemory m1;
    const PilotOrders held = decide(between, m1, t);
    EXPECT_FALSE(held.firePrimary || held.fireSecondary) << "never into a rock";
    EXPECT_EQ(sign(held.yaw), 0) << "but still on the target";

    struct Case {
        const char* name;
        bool hit, tail;
    } threats[] = {{"a hit", true, false}, {"a craft in the tail cone", false, true}};
    for (const Case& c : threats) {
        SCOPED_TRACE(c.name);
        PilotView v = withTarget({20, 0, 0});
        v.tailThreat = c.tail;
        v.threatPosition = {-10, 0, 0};
        PilotMemory m;
        if (c.hit)
            pilotHit(m, t, {-0.6f, 0, 0});
        RivalRandom random(3);
        float firstEvasion = -1;
        for (int step = 0; step < 120 && firstEvasion < 0; ++step) {
            const PilotOrders o = decidePilot(v, m, t, random);
            if (m.evadeLeft > 0) {
                firstEvasion = float(step + 1) * kStep;
                EXPECT_FALSE(o.firePrimary || o.fireSecondary) << "no firing while evading";
            }
        }
        EXPECT_NEAR(firstEvasion, t.reactionSeconds, 2 * kStep) << "after the reaction time";
        EXPECT_NE(m.evasion, Evasion::None);
    }

    PilotView weak = withTarget({20, 0, 0});
    weak.shield = t.retreatShield - 1;
    PilotMemory m2;
    const PilotOrders away = decide(weak, m2, t);
    EXPECT_NE(sign(away.yaw), 0) << "turns away from the target";
    EXPECT_FALSE(away.firePrimary || away.fireSecondary);
    EXPECT_GT(away.throttle, t.chaseThrottle - 1);
    weak.shield = (t.retreatShield + t.recoverShield) / 2;
    decide(weak, m2, t);
    EXPECT_TRUE(m2.retreating) << "until the shield is back";
    weak.shield = t.recoverShield;
    EXPECT_TRUE(decide(weak, m2, t).firePrimary) << "then back in the fight";
}

// The personalities' odds of a break against a jink, over many hits.
TEST(RivalPilot, PersonalitiesBreakOrJinkAtTheirOwnOdds) {
    for (Personality p : {Personality::Steady, Personality::Reckless, Personality::Cautious}) {
        const PilotTraits t = pilotTraits(Skill::Normal, p);
        RivalRandom random(11);
        int breaks = 0;
        constexpr int kHits = 400;
        for (int n = 0; n < kHits; ++n) {
            PilotMemory m;
            pilotHit(m, t, {0, 0, 1});
            PilotView v = withTarget({20, 0, 0});
            for (int step = 0; step < 60 && m.evasion == Evasion::None; ++step)
                decidePilot(v, m, t, random);
            breaks += m.evasion == Evasion::Break;
        }
        EXPECT_NEAR(float(breaks) / kHits, t.breakChance, 0.07f) << personalityName(p);
    }
    const PilotTraits reckless = pilotTraits(Skill::Normal, Personality::Reckless);
    const PilotTraits cautious = pilotTraits(Skill::Normal, Personality::Cautious);
    EXPECT_LT(reckless.retreatShield, cautious.retreatShield);
    EXPECT_LT(reckless.firingDistance, cautious.firingDistance);
}

// The same pilot turns the same angle a second and counts on the same reach at 15, 30 and 60
// frames a second.
TEST(RivalPilot, FliesTheSameAtEveryFrameRate) {
    const PilotTraits t = exact();
    float turned[3], reach[3];
    const float rates[] = {15, 30, 60};
    for (int r = 0; r < 3; ++r) {
        const float seconds = 1 / rates[r];
        PilotView v = craftAtOrigin(seconds);
        v.hasTarget = true;
        v.targetPosition = {0, 0, 100}; // far to the right: a full-rate turn for a while
        PilotMemory m;
        RivalRandom random(1);
        turned[r] = 0;
        for (int step = 0; step < int(rates[r]); ++step) // a second
            turned[r] += decidePilot(v, m, t, random).yaw;
        reach[r] = pilotReach(kEnergy, 2, seconds);
    }
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(turned[r], -t.turnRate, 1e-3f) << rates[r];
        EXPECT_FLOAT_EQ(reach[r], reach[2]) << rates[r];
    }
    EXPECT_FLOAT_EQ(reach[2], 30 * kPilotShotSeconds);
    EXPECT_FLOAT_EQ(pilotReach(kEnergy, 0, 0.001f), 10 * 0.1f) << "a shorter life than counted on";
    EXPECT_FLOAT_EQ(pilotReach(kNone, 5, kStep), 0);
}

// The aim error grows with the distance and the crossing speed, and is largest on Easy.
TEST(RivalPilot, AimErrorGrowsWithDistanceCrossingAndLessSkill) {
    auto meanError = [](Skill skill, const Vector3& at, const Vector3& velocity) {
        const PilotTraits t = pilotTraits(skill, Personality::Steady);
        RivalRandom random(5);
        PilotMemory m;
        m.seenVelocity = velocity;
        PilotView v = withTarget(at, velocity);
        double sum = 0;
        constexpr int kSteps = 6000;
        for (int step = 0; step < kSteps; ++step) {
            decidePilot(v, m, t, random);
            m.extendLeft = 0;
            sum += std::hypot(m.aimRight, m.aimUp);
        }
        return sum / kSteps;
    };
    const double near = meanError(Skill::Normal, {10, 0, 0}, {});
    const double far = meanError(Skill::Normal, {40, 0, 0}, {});
    const double crossing = meanError(Skill::Normal, {10, 0, 0}, {0, 0, 8});
    EXPECT_GT(far, near * 1.3);
    EXPECT_GT(crossing, near * 1.3);
    EXPECT_GT(meanError(Skill::Easy, {30, 0, 0}, {}), meanError(Skill::Normal, {30, 0, 0}, {}));
    // Hard aims about as well as Normal from 30 units: its edge is its quicker reaction (the
    // lead), its tighter turns and how hard it presses in.
}

// The lead follows a turn of the target only after the reaction time: a late lead.
TEST(RivalPilot, TakesInATargetsNewVelocityOverItsReactionTime) {
    const PilotTraits t = exact();
    PilotView v = withTarget({20, 0, 0}, {0, 0, 6});
    PilotMemory m; // seen standing still
    RivalRandom random(2);
    int steps = 0;
    for (; length(m.seenVelocity) < 6 * (1 - std::exp(-1.0f)) && steps < 600; ++steps)
        decidePilot(v, m, t, random);
    EXPECT_NEAR(float(steps) * kStep, t.reactionSeconds, 2 * kStep);
}

TEST(RivalPilot, WithoutATargetHeadsHomeThenHoldsTheCourse) {
    PilotView far = craftAtOrigin();
    far.home = {0, 0, 100}; // far to the right
    PilotMemory memory;
    const PilotOrders o = decide(far, memory);
    EXPECT_EQ(sign(o.yaw), -1);
    EXPECT_FALSE(o.firePrimary || o.fireSecondary);
    PilotView near = craftAtOrigin();
    near.home = {0, 0, 10};
    const PilotOrders hold = decide(near, memory);
    EXPECT_EQ(sign(hold.yaw), 0);
    EXPECT_EQ(sign(hold.pitch), 0);
    EXPECT_GT(hold.throttle, 0);
}

TEST(PilotSkill, NamesAndTheDifficultyTexts) {
    struct Case {
        const char* text;
        bool known;
        Skill skill;
    } cases[] = {{"easy", true, Skill::Easy},    {"normal", true, Skill::Normal},
                 {"hard", true, Skill::Hard},    {"Hard", false, Skill::Normal},
                 {"", false, Skill::Normal},     {"hard ", false, Skill::Normal},
                 {nullptr, false, Skill::Normal}};
    for (const Case& c : cases) {
        Skill skill = Skill::Normal;
        EXPECT_EQ(parseSkill(c.text, skill), c.known) << (c.text ? c.text : "null");
        EXPECT_EQ(skill, c.skill);
        if (c.known) {
            EXPECT_STREQ(skillName(skill), c.text);
        }
    }
    const PilotTraits easy = pilotTraits(Skill::Easy, Personality::Steady);
    const PilotTraits hard = pilotTraits(Skill::Hard, Personality::Steady);
    EXPECT_GT(easy.reactionSeconds, hard.reactionSeconds);
    EXPECT_GT(easy.aimErrorPerUnit, hard.aimErrorPerUnit);
    EXPECT_LT(easy.turnRate, hard.turnRate);
    EXPECT_LT(easy.chaseThrottle, hard.chaseThrottle) << "Hard presses in harder";
}
