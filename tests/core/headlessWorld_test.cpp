// SPDX-License-Identifier: MIT
// headlessWorld_test.cpp -- the rules with no drawing side: nothing is drawn and no GL resource is
// made, a fight against rivals still runs its course, and in free for all the player's craft is
// sought out as any other
#include "events/gameEvents.h"
#include "flight/LocalPlayer.h"
#include "flight/PlayerShield.h"
#include "flight/Projectile.h"
#include "flight/Rival.h"
#include "flight/TargetChoice.h"
#include "flight/hostility.h"
#include "flight/projectileList.h"
#include "match/FixedStepClock.h"
#include "match/rivals.h"
#include "match/worldStep.h"
#include "match/wrecks.h"
#include "scene/BoundingSphere.h"
#include "scene/Geometry.h"
#include "scene/Object3d.h"
#include "scene/Painter.h"
#include "scene/worldGlobals.h"
#include "assets/textureCache.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class Ball final : public Geometry {
  public:
    explicit Ball(float radius_) : radius(radius_) { compile(); }
    float radius;
    void render() override { ++renders; }
    BoundingVolume* createVolume() override { return new BoundingSphere(radius); }
    int renders = 0;
};

TEST(HeadlessWorld, NoPainterMakesNoGlResourceAndDrawsNothing) {
    ASSERT_EQ(gPainter, nullptr) << "the core's tests link no drawing side";
    Ball ball(1);
    EXPECT_EQ(ball.displayList, 0u);
    EXPECT_EQ(ball.renders, 0) << "nothing records the shape";
    EXPECT_EQ(getTexture("Images/hud1.tga"), 0u);
    EXPECT_TRUE(gTextureCache.empty());
    LocalPlayer craft(&ball, Vector3(), Vector3(1, 0, 0));
    ASSERT_NE(craft.shieldVolume(), nullptr) << "the shield is still the craft's volume";
    EXPECT_EQ(craft.shieldVolume()->shader, nullptr);
    craft.draw();
    craft.drawTransparent();
    craft.shieldVolume()->draw();
}

TEST(HeadlessWorld, AFightAgainstRivalsRunsOnTheFixedStepDriver) {
    Ball rockShape(2), craftShape(0.5f);
    std::vector<std::unique_ptr<Object3d>> rocks;
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z)
            if (x || z)
                rocks.push_back(
                    std::make_unique<Object3d>(&rockShape, Vector3(100.0f * x, 0, 100.0f * z)));
    auto* me = new LocalPlayer(&craftShape, Vector3(), Vector3(1, 0, 0));
    me->createPrimary(0);
    gLocalPlayer = me;
    initRivals();
    seedRivals(20261221); // a fixed fight: the tick's seed would make it a different one each run
    startRivals(4);
    ASSERT_EQ(liveRivals().size(), 4u);

    // Rivals fight every other team, one another as well as the player's craft: the fight has
    // run its course once a craft, any craft, is shot down.
    struct Deaths final : GameListener {
        int count = 0;
        void onDeath(const Player&, const Player* killer) override { count += killer != nullptr; }
    } deaths;
    addGameListener(&deaths);
    FixedStepClock clock;
    int steps = 0;
    for (int n = 0; n < 60 * 600 && deaths.count == 0; ++n)
        steps += clock.run(FixedStepClock::kStepSeconds);
    removeGameListener(&deaths);
    EXPECT_GE(deaths.count, 1) << "four rivals shoot a craft down within ten minutes";
    EXPECT_EQ(rivalLosses(), gLocalPlayer->alive ? 0 : 1);
    EXPECT_GT(steps, 0);

    for (Projectile* shot : gProjectiles)
        delete shot;
    gProjectiles.clear();
    clearRivals();
    freeAllWrecks();
    delete me;
    gLocalPlayer = nullptr;
}

// Free for all: the rivals fight one another where they meet, the player's craft appears at least
// 60 units from every one of them, and still one of them comes for it once its grace is over.
TEST(HeadlessWorld, InFreeForAllTheRivalsSeekOutThePlayersCraft) {
    Ball rockShape(2), craftShape(0.5f);
    std::vector<std::unique_ptr<Object3d>> rocks;
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z)
            if (x || z)
                rocks.push_back(
                    std::make_unique<Object3d>(&rockShape, Vector3(100.0f * x, 0, 100.0f * z)));
    auto* me = new LocalPlayer(&craftShape, Vector3(), Vector3(1, 0, 0));
    gLocalPlayer = me;
    const HostilityRule before = gHostility;
    gHostility = everyOther;
    initRivals();
    seedRivals(7);
    startRivals(8);
    ASSERT_EQ(liveRivals().size(), 8u);

    constexpr float kStep = FixedStepClock::kStepSeconds;
    const Player* seeker = nullptr;
    float soughtAt = 0;
    for (float t = 0; t < 30 && !seeker && me->alive; t += kStep) {
        updateWorld(kStep);
        for (const Rival* rival : liveRivals())
            if (rival->target == me) {
                seeker = rival;
                soughtAt = me->clock;
            }
    }
    ASSERT_NE(seeker, nullptr) << "no rival came for the player's craft in 30 seconds";
    EXPECT_GE(soughtAt, 3) << "not while its grace lasts";
    EXPECT_LT(soughtAt, kTargetAloneSeconds + kTargetHoldSeconds + 1)
        << "sought out once its grace is over, by a rival free to switch";
    EXPECT_GT(length(seeker->position - me->position), kTargetSeekReach)
        << "from the fight, well away";

    for (Projectile* shot : gProjectiles)
        delete shot;
    gProjectiles.clear();
    clearRivals();
    freeAllWrecks();
    delete me;
    gLocalPlayer = nullptr;
    gHostility = before;
}

} // namespace
