// SPDX-License-Identifier: MIT
// worldCapture_test.cpp -- the core's world as a snapshot: crafts and shots numbered for their
// lives, their states quantised, and shots that fly on the server where the snapshot says
#include "flight/Player.h"
#include "flight/Projectile.h"
#include "flight/projectileList.h"
#include "match/FixedStepClock.h"
#include "net/WorldCapture.h"
#include "net/interpolation.h"
#include "net/protocol.h"
#include "scene/BoundingSphere.h"
#include "scene/Geometry.h"
#include "scene/Object3d.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class Ball final : public Geometry {
  public:
    explicit Ball(float radius_) : radius(radius_) { compile(); }
    float radius;
    void render() override {}
    BoundingVolume* createVolume() override { return new BoundingSphere(radius); }
};

// Frees every shot still flying when a test ends, as the game's end would.
struct ShotsFreed {
    ~ShotsFreed() {
        for (Projectile* shot : gProjectiles)
            delete shot;
        gProjectiles.clear();
    }
};

TEST(WorldCapture, CraftsAndShotsAreNumberedForTheirLives) {
    ShotsFreed freed;
    Ball shape(0.5f), rockShape(2);
    Object3d rock(&rockShape, {0, 100, 0}); // not a craft: never in a snapshot
    WorldCapture capture;
    auto a = std::make_unique<Player>(&shape, Vector3(-55, 10, 20), Vector3(1, 0, 0));
    a->team = 2;
    a->speed = 4.5f;
    tellSpawn(*a);
    auto b = std::make_unique<Player>(&shape, Vector3(30, -10, 5), Vector3(0, 0, 1));
    b->alive = false;

    capture.setTick(600);
    a->createPrimary(1);
    a->firePrimary(); // two shots, told through onFire

    const Snapshot first = capture.capture(601);
    ASSERT_EQ(first.crafts.size(), 2u);
    const uint16_t idA = capture.craftId(*a), idB = capture.craftId(*b);
    EXPECT_NE(idA, kNoCraft);
    EXPECT_NE(idB, kNoCraft) << "b was never told: numbered at the capture";
    EXPECT_NE(idA, idB);
    const CraftState* stateA = first.findCraft(idA);
    ASSERT_NE(stateA, nullptr);
    EXPECT_EQ(stateA->team, 2);
    EXPECT_EQ(stateA->position, quantisePosition({-55, 10, 20}));
    EXPECT_EQ(stateA->speed, quantiseSpeed(4.5f));
    EXPECT_EQ(stateA->energy, quantiseEnergy(98)); // paid 2 for the shots
    EXPECT_FALSE(first.findCraft(idB)->alive);
    ASSERT_EQ(first.shots.size(), 2u);
    for (const ShotState& shot : first.shots) {
        EXPECT_EQ(shot.owner, idA);
        EXPECT_EQ(shot.weapon, 1);
        EXPECT_EQ(shot.firedTick, 600u);
        EXPECT_EQ(shot.velocity, quantiseVelocity({10, 0, 0})); // type 1 at throttle 0
    }
    EXPECT_NE(first.shots[0].id, first.shots[1].id);

    // The same objects keep their numbers; a craft gone loses its number, and a new craft
    // told at the same address gets a new one.
    EXPECT_EQ(capture.capture(604).crafts, first.crafts);
    const Player* oldAddress = b.get();
    b.reset();
    const Snapshot without = capture.capture(607);
    EXPECT_EQ(without.crafts.size(), 1u);
    EXPECT_EQ(without.findCraft(idB), nullptr);
    auto c = std::make_unique<Player>(&shape, Vector3(1, 2, 3), Vector3(1, 0, 0));
    tellSpawn(*c);
    EXPECT_NE(capture.craftId(*c), kNoCraft);
    if (c.get() == oldAddress) {
        EXPECT_NE(capture.craftId(*c), idB);
    }
    EXPECT_EQ(capture.capture(610).crafts.size(), 2u);
}

TEST(WorldCapture, DeathsBecomeEventsNamingTheCraftsAsTheSnapshotsDo) {
    ShotsFreed freed;
    Ball shape(0.5f);
    WorldCapture capture;
    Player victim(&shape, Vector3(0, 0, 0), Vector3(1, 0, 0));
    Player shooter(&shape, Vector3(-5, 0, 0), Vector3(1, 0, 0));
    tellSpawn(shooter);
    capture.setTick(77);
    tellDeath(victim, &shooter);
    capture.setTick(78);
    tellDeath(shooter, nullptr); // a rock
    const std::vector<GameEvent> events = capture.takeEvents();
    ASSERT_EQ(events.size(), 2u);
    const Snapshot snapshot = capture.capture(78);
    EXPECT_EQ(events[0].kind, GameEventKind::Death);
    EXPECT_EQ(events[0].tick, 77u);
    EXPECT_EQ(events[0].craft, capture.craftId(victim)) << "numbered at its death";
    EXPECT_EQ(events[0].killer, capture.craftId(shooter));
    EXPECT_NE(snapshot.findCraft(events[0].craft), nullptr);
    EXPECT_EQ(events[1].tick, 78u);
    EXPECT_EQ(events[1].killer, kNoCraft);
    EXPECT_TRUE(capture.takeEvents().empty());
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(encodeGameEvent(events[0], bytes));
}

TEST(WorldCapture, ShotsFlyOnTheServerWhereTheSnapshotSaysTheyAre) {
    ShotsFreed freed;
    Ball shape(0.5f);
    WorldCapture capture;
    Player craft(&shape, Vector3(-55, 0, 0), Vector3(1, 0, 0));
    tellSpawn(craft);
    craft.throttle = 4;
    craft.createPrimary(2); // 8 units a second, times |throttle| + 1
    uint32_t tick = 1;
    capture.setTick(tick);
    craft.firePrimary();
    const Snapshot fired = capture.capture(tick);
    ASSERT_EQ(fired.shots.size(), 2u);

    FixedStepClock clock;
    for (int step = 0; step < 45; ++step) {
        capture.setTick(++tick);
        clock.run(FixedStepClock::kStepSeconds);
    }
    const Snapshot later = capture.capture(tick);
    ASSERT_EQ(later.shots, fired.shots) << "a shot never changes on the wire";
    std::vector<const Projectile*> flying(gProjectiles.begin(), gProjectiles.end());
    ASSERT_EQ(flying.size(), 2u);
    for (size_t index = 0; index < 2; ++index) {
        const ShotState& shot = later.shots[index];
        const Projectile* real = flying[index];
        const Vector3 at = shotPositionAt(shot, tick, FixedStepClock::kStepsPerSecond);
        // Within the quantisation of start and velocity over 45 steps, and the float steps'.
        EXPECT_NEAR(at.x, real->position.x, 0.02f);
        EXPECT_NEAR(at.y, real->position.y, 0.02f);
        EXPECT_NEAR(at.z, real->position.z, 0.02f);
    }
}

} // namespace
