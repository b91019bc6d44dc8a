// SPDX-License-Identifier: MIT
// fastFrame_test.cpp -- the fast path draws the picture the straightforward path draws: the
// game's real world, in the menu and in flight, at the game's window size, pixel by pixel
#include "assets/Spacecraft.h"
#include "assets/textureCache.h"
#include "flight/LocalPlayer.h"
#include "flight/projectileList.h"
#include "menu/MenuItem.h"
#include "view/drawMode.h"
#include "shell/frameLoop.h"
#include "shell/glSetup.h"
#include "shell/globals.h"
#include "shell/worldSetup.h"
#include "tests/support/EglContext.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/gameWorld.h"
#include "tests/support/paths.h"
#include "tests/support/samePicture.h"
#include "view/asteroidBatch.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

class FastFrameTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl_.ok());
        ASSERT_TRUE(enterGameFolder()) << "the build generates the game's data";
        buildGameWorld(kWidth, kHeight, "7"); // the same field sizes and textures in every run
    }
    void TearDown() override {
        setFastDrawing(true);
        setWireframe(false);
        takeDownGameWorld();
    }
    FlightWorld flight_; // frees the shots the flight leaves
    EglContext gl_{kWidth, kHeight};
};

ScreenImage frameOf(bool fast) {
    return frameBy(fast, kWidth, kHeight);
}

// The field's rocks the last frame's frustum test left in view.
int rocksInView() {
    int count = 0;
    for (const Object3d* object : gObjectList)
        count += object->batchSlot >= 0 && !object->culled;
    return count;
}

// The two paths' frames of the current view, which must hold some of the field.
void expectSamePicture(const std::string& view) {
    const ScreenImage plain = frameOf(false);
    const ScreenImage fast = frameOf(true);
    EXPECT_LE(differingAboveStrip(plain, fast), mostDiffering(kWidth, kHeight)) << view;
    EXPECT_GT(rocksInView(), 0) << view << ": the view misses the field";
}

void fly(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60)
        updateWorld(1.0f / 60);
}

} // namespace

TEST_F(FastFrameTest, TheFieldIsInTheBatchAndTheShipsAreClosed) {
    EXPECT_EQ(gAsteroidBatch.rockCount(), size_t(441));
    for (int ship = 0; ship < gCraftCount; ++ship)
        EXPECT_TRUE(gCraftModels[ship]->closed) << "ship " << ship << " is drawn culled";
}

TEST_F(FastFrameTest, TheMenuLooksTheSame) {
    expectSamePicture("the menu");
}

TEST_F(FastFrameTest, FlightViewsLookTheSame) {
    ASSERT_TRUE(gOkItem->click(gOkItem->left, gOkItem->bottom));
    expectSamePicture("the start of the flight");
    // Turning to and fro over the field while flying into it.
    const float turns[][2] = {
        {0.3f, 0}, {0.3f, 0.15f}, {-0.9f, -0.2f}, {-0.3f, 0.1f}, {0.4f, 0.3f}};
    gLocalPlayer->throttle = 5;
    for (const auto& turn : turns) {
        gLocalPlayer->mouseLook(turn[0], turn[1]);
        fly(0.5f);
        expectSamePicture("turned by " + std::to_string(turn[0]) + ", " + std::to_string(turn[1]));
    }
}

// The shield's sphere comes from GLUT, which this context has not: the glut tests draw it.
TEST_F(FastFrameTest, ShotsLookTheSame) {
    ASSERT_TRUE(gOkItem->click(gOkItem->left, gOkItem->bottom));
    gLocalPlayer->mouseLook(0.2f, 0.05f);
    fly(0.2f);
    for (int pair = 0; pair < 3; ++pair) {
        gLocalPlayer->firePrimary();
        gLocalPlayer->fireSecondary();
        fly(0.05f);
    }
    ASSERT_FALSE(gProjectiles.empty());
    expectSamePicture("shots in flight");
}

TEST_F(FastFrameTest, WireframeIsUnchanged) {
    ASSERT_TRUE(gOkItem->click(gOkItem->left, gOkItem->bottom));
    gLocalPlayer->mouseLook(0.5f, 0);
    const ScreenImage filled = frameOf(true);
    setWireframe(true);
    const ScreenImage plain = frameOf(false);
    const ScreenImage fast = frameOf(true);
    EXPECT_EQ(differingAboveStrip(plain, fast), 0) << "wireframe draws every edge as it did";
    EXPECT_GT(differingAboveStrip(filled, fast), kWidth * kHeight / 4)
        << "the lines show the black between them";
}
