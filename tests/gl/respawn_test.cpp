// SPDX-License-Identifier: MIT
// respawn_test.cpp -- Enter after the player's death: the dead craft leaves the world at once and
// is freed once its last shot is spent; the new craft is in the world once
#include "flight/LocalPlayer.h"
#include "shell/frameLoop.h"
#include "match/respawn.h"
#include "match/wrecks.h"
#include "tests/support/EglContext.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/gameWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

long inWorld(const Object3d* object) {
    return std::count(gObjectList.begin(), gObjectList.end(), object);
}

} // namespace

TEST(Respawn, TheDeadCraftLeavesTheWorldAndIsFreedOnceItsShotsAreSpent) {
    FlightWorld flight; // frees the shots the flight leaves
    EglContext gl(320, 256);
    ASSERT_TRUE(gl.ok());
    ASSERT_TRUE(enterGameFolder()) << "the build generates the game's data";
    buildGameWorld(320, 256, "7");
    gInMenu = false;
    startFlight();
    const size_t worldSize = gObjectList.size();
    LocalPlayer* dead = gLocalPlayer;
    dead->firePrimary(); // shots that name it as their owner
    ASSERT_FALSE(gProjectiles.empty());
    dead->die();

    ASSERT_TRUE(respawnOnKey(kEnterKey));
    EXPECT_EQ(inWorld(dead), 0) << "nothing collides with, hits or draws the wreck";
    ASSERT_NE(gLocalPlayer, dead);
    EXPECT_EQ(inWorld(gLocalPlayer), 1);
    EXPECT_EQ(gObjectList.size(), worldSize) << "one craft for one";
    EXPECT_EQ(wreckCount(), 1) << "its shots still fly, naming it";

    for (int step = 0; step < 150 && !gProjectiles.empty(); ++step)
        updateWorld(1.0f / 60);
    EXPECT_TRUE(gProjectiles.empty()) << "a shot lives 100 steps";
    EXPECT_EQ(wreckCount(), 0) << "the wreck is freed with its last shot";
    EXPECT_FALSE(respawnOnKey(kEnterKey)) << "the new craft is alive";
    takeDownGameWorld();
}
