// SPDX-License-Identifier: MIT
// hitRewind_test.cpp -- a player's shot judged against the crafts where the player saw them: a
// target crossing the line of fire, shooters seeing it from 0 to 250 ms of latency behind (on
// top of the 100 ms the game draws the others late), the rewind's bound, the history's size
#include "events/gameEvents.h"
#include "flight/Player.h"
#include "flight/Projectile.h"
#include "flight/projectileList.h"
#include "match/FixedStepClock.h"
#include "server/HitRewind.h"

#include <cmath>
#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

constexpr float kShotSpeed = 120;             // world units a second
constexpr float kCrossingSpeed = 12;          // the target's, sideways to the line of fire
constexpr double kInterpolationSeconds = 0.1; // how far behind the game draws the others

// Counts the shots that hit one craft.
class HitCounter final : public GameListener {
  public:
    explicit HitCounter(const Player& target_) : target(target_) { addGameListener(this); }
    ~HitCounter() override { removeGameListener(this); }
    void onShotHit(const Projectile& /*shot*/, const Object3d& hit, const Vector3& point) override {
        if (&hit == &target) {
            ++hits;
            points.push_back(point);
        }
    }
    const Player& target;
    int hits = 0;
    std::vector<Vector3> points;
};

// The shots of a test freed, whatever it ends with.
struct Shots {
    Shots() { clearProjectiles(); }
    ~Shots() { clearProjectiles(); }
};

// A target 20 units ahead of a shooter at the origin, crossing the line of fire at 12 units a
// second; each step as the server runs it: the record, the shots, then the crafts move.
class Crossing {
  public:
    Crossing() { target.shieldRegen = 0; }

    // Where the target is after step (fractions of a step allowed).
    static Vector3 targetAt(double step) {
        return {20, 0, float(-6 + kCrossingSpeed * step / FixedStepClock::kStepsPerSecond)};
    }

    void step(int n) {
        rewind.record();
        updateProjectiles(FixedStepClock::kStepSeconds);
        target.position = targetAt(n);
    }

    struct Outcome {
        int hits = 0;
        float hitFromTarget = -1; // the hit point's distance from the target's centre then
    };

    // Steps 1 to 40, then, at the end of step 40, a shot aimed where the shooter, its view
    // behindSeconds late, sees the target when the shot gets there; then steps until it is
    // spent. The shot judged with rewindSteps, or as the world is without a rewind.
    Outcome shoot(double behindSeconds, const ShotRewind* by, int rewindSteps) {
        HitCounter counter(target);
        Outcome outcome;
        int n = 1;
        for (; n <= kFireStep; ++n)
            step(n);
        const double flightSteps =
            double(length(targetAt(kFireStep))) / kShotSpeed * FixedStepClock::kStepsPerSecond;
        const double behindSteps = behindSeconds * FixedStepClock::kStepsPerSecond;
        const Vector3 aim = targetAt(kFireStep + flightSteps - behindSteps);
        auto* shot = new Projectile(0, shooter.position, 0.1f, &shooter);
        shot->velocity = normalize(aim - shooter.position) * kShotSpeed;
        shot->damage = 5;
        shot->rewind = by;
        shot->rewindSteps = rewindSteps;
        addProjectile(shot);
        for (; !gProjectiles.empty() && n < kFireStep + 200; ++n) {
            step(n);
            if (counter.hits == 1 && outcome.hits == 0) // before the target moves on
                outcome.hitFromTarget = length(counter.points[0] - targetAt(n - 1));
            outcome.hits = counter.hits;
        }
        return outcome;
    }

    static constexpr int kFireStep = 40;
    Shots shots;
    Player shooter{nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0)};
    Player target{nullptr, targetAt(0), Vector3(0, 0, 1)};
    HitRewind rewind;
};

TEST(HitRewind, AShotCountsWhereTheShooterSawTheTargetUpTo150msOfLatency) {
    const struct Row {
        int latencyMs;   // the network's part of the shooter's view's delay
        int rewindSteps; // the shot's rewind, as the server makes it
        bool hits;
    } rows[] = {
        {0, 6, true},     // the drawing's 100 ms alone
        {60, 10, true},   // 3.6 steps: the server counts the round trip in whole steps (4)
        {120, 13, true},  // 7.2 steps, counted 7
        {150, 15, true},  // the most made up for
        {250, 15, false}, // judged 150 ms behind: the target was 1.2 units further on then
    };
    for (const Row& row : rows) {
        const int latencySteps =
            int(std::lround(row.latencyMs * FixedStepClock::kStepsPerSecond / 1000.0));
        const int rewind = HitRewind::rewindFor(latencySteps);
        EXPECT_EQ(rewind, row.rewindSteps) << row.latencyMs << " ms";
        Crossing world;
        const double behind = kInterpolationSeconds + row.latencyMs / 1000.0;
        const Crossing::Outcome shot = world.shoot(behind, &world.rewind, rewind);
        EXPECT_EQ(shot.hits, row.hits ? 1 : 0) << row.latencyMs << " ms of latency";
        if (shot.hits == 1) { // on the target as it is: its shield lights where it was struck
            EXPECT_LE(shot.hitFromTarget, 0.6f + 1e-4f) << row.latencyMs << " ms";
        }
    }
}

TEST(HitRewind, WithoutARewindAShotMeetsTheWorldAsItIs) {
    const struct Row {
        const char* what;
        double behindSeconds;
        bool withRewind; // the server's history handed over, with a rewind of 0 steps
        bool hits;
    } rows[] = {
        {"a rival, seeing the world as it is", 0, false, true},
        {"a shooter 100 ms behind, judged as today", kInterpolationSeconds, false, false},
        {"a rewind of 0 steps", 0, true, true},
    };
    for (const Row& row : rows) {
        Crossing world;
        const Crossing::Outcome shot =
            world.shoot(row.behindSeconds, row.withRewind ? &world.rewind : nullptr, 0);
        EXPECT_EQ(shot.hits, row.hits ? 1 : 0) << row.what;
    }
}

TEST(HitRewind, TheRewindGoesNoFurtherThanTheHistory) {
    EXPECT_EQ(HitRewind::kMaxRewindSteps, 15) << "250 ms at 60 steps a second";
    EXPECT_EQ(HitRewind::rewindFor(-3), HitRewind::kInterpolationDelaySteps);
    EXPECT_EQ(HitRewind::rewindFor(1000), HitRewind::kMaxRewindSteps);
    Shots shots;
    HitRewind rewind;
    Player craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    for (int n = 0; n < 40; ++n) {
        craft.position = Vector3(float(n), 0, 0);
        rewind.record();
    }
    Vector3 place;
    ASSERT_TRUE(rewind.placeOf(craft, 0, place));
    EXPECT_FLOAT_EQ(place.x, 39);
    ASSERT_TRUE(rewind.placeOf(craft, 15, place));
    EXPECT_FLOAT_EQ(place.x, 24);
    EXPECT_FALSE(rewind.placeOf(craft, 16, place)) << "beyond the history";
    // A shot asking for more is judged at the oldest record: where the craft was 15 steps ago.
    Vector3 point;
    const Player* met =
        rewind.firstCrossed(nullptr, 40, Vector3(24, -5, 0), Vector3(24, 5, 0), point);
    EXPECT_EQ(met, &craft);
    EXPECT_EQ(rewind.firstCrossed(nullptr, 40, Vector3(23, -5, 0), Vector3(23, 5, 0), point),
              nullptr);
    EXPECT_EQ(rewind.firstCrossed(&craft, 15, Vector3(24, -5, 0), Vector3(24, 5, 0), point),
              nullptr)
        << "never its own shooter";
}

TEST(HitRewind, ACraftIsMetOnlyWhereItFlewThen) {
    Shots shots;
    HitRewind rewind;
    Player old(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    for (int n = 0; n < 20; ++n)
        rewind.record();
    Player fresh(nullptr, Vector3(10, 0, 0), Vector3(1, 0, 0));
    rewind.record();
    Vector3 point;
    EXPECT_EQ(rewind.firstCrossed(nullptr, 6, Vector3(10, -5, 0), Vector3(10, 5, 0), point),
              nullptr)
        << "a craft that was not in flight 6 steps ago is not met by a shot that saw then";
    EXPECT_TRUE(rewind.judges(fresh)) << "nor where it is now";
    EXPECT_EQ(rewind.firstCrossed(nullptr, 6, Vector3(0, -5, 0), Vector3(0, 5, 0), point), &old);
    // A new craft at an address used before starts a history of its own.
    tellSpawn(old);
    old.position = Vector3(5, 0, 0);
    rewind.record();
    EXPECT_EQ(rewind.firstCrossed(nullptr, 6, Vector3(0, -5, 0), Vector3(0, 5, 0), point), nullptr);
    // A dead craft is met by no shot, and forgotten at the next record.
    fresh.die();
    EXPECT_EQ(rewind.firstCrossed(nullptr, 0, Vector3(10, -5, 0), Vector3(10, 5, 0), point),
              nullptr);
    rewind.record();
    EXPECT_FALSE(rewind.judges(fresh));
    EXPECT_EQ(rewind.crafts(), 1u);
}

TEST(HitRewind, TheHistoryStaysTheSameSizeHoweverLongTheMatch) {
    Shots shots;
    HitRewind rewind;
    std::vector<std::unique_ptr<Player>> crafts;
    for (int n = 0; n < 16; ++n)
        crafts.push_back(
            std::make_unique<Player>(nullptr, Vector3(float(n), 0, 0), Vector3(1, 0, 0)));
    const auto fly = [&](int steps) {
        for (int n = 0; n < steps; ++n) {
            for (auto& craft : crafts)
                craft->position.y += 0.1f;
            rewind.record();
        }
    };
    fly(100);
    const size_t capacity = rewind.capacity();
    const size_t heapBefore = mallinfo2().uordblks;
    fly(20000);
    EXPECT_EQ(mallinfo2().uordblks, heapBefore) << "nothing allocated once warmed up";
    EXPECT_EQ(rewind.capacity(), capacity);
    EXPECT_EQ(rewind.crafts(), 16u);
    Vector3 place;
    EXPECT_FALSE(rewind.placeOf(*crafts[0], HitRewind::kMaxRewindSteps + 1, place));
}

} // namespace
