// SPDX-License-Identifier: MIT
// warmUp_test.cpp -- what the set-up leaves for after the first frame changes no picture: the
// menu's first frame, the frames after the warm-up and the frames that need a thing before its
// job ran are those of a set-up that made everything at once
#include "flight/LocalPlayer.h"
#include "flight/PlayerShield.h"
#include "menu/MenuItem.h"
#include "shell/frameLoop.h"
#include "shell/globals.h"
#include "shell/warmUpQueue.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/GlutWindow.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/gameWorld.h"
#include "tests/support/samePicture.h"
#include "tests/support/screenImage.h"
#include "view/Shader.h"
#include "view/respawnPrompt.h"
#include "view/skyBox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 320, kHeight = 256; // the game's own 5:4 at a quarter of 1280 x 1024

// A view of the preview craft: the camera follows its axes. The menu's own comes first.
struct View {
    const char* name;
    Vector3 forward, up;
    bool shieldLit; // the preview's shield hit a moment ago
};

const View kMenuView{"the menu's own", {1, 0, 0}, {0, 1, 0}, false};
const std::vector<View> kTurnedViews = {
    {"back", {-1, 0, 0}, {0, 1, 0}, false},
    {"left", {0, 0, -1}, {0, 1, 0}, false},
    {"right", {0, 0, 1}, {0, 1, 0}, false},
    {"up", {0, 1, 0}, {-1, 0, 0}, false},
    {"down", {0, -1, 0}, {1, 0, 0}, false},
    {"back, shield lit", {-1, 0, 0}, {0, 1, 0}, true},
    {"the menu's, shield lit", {1, 0, 0}, {0, 1, 0}, true},
};

void look(const View& view) {
    gLocalPlayer->forward = view.forward;
    gLocalPlayer->up = view.up;
    gLocalPlayer->right = cross(view.forward, view.up);
    PlayerShield* shield = gLocalPlayer->shieldVolume();
    gLocalPlayer->clock = 5;
    shield->hitTime = view.shieldLit ? 4.9f : 0; // a tenth of a second into its glow
    shield->hitVec = Vector3(0, 0, 1);
}

ScreenImage frameOf(const View& view) {
    look(view);
    drawFrame();
    glFinish();
    return readScreen(kWidth, kHeight);
}

// What each frame left waiting: the sky's faces and whether the shield's program is compiled.
struct Waiting {
    int skyFaces;
    bool shieldProgram;
};

Waiting waitingNow() {
    return {skyFacesWaiting(), gLocalPlayer->shieldVolume()->shader->waiting()};
}

struct Pictures {
    ScreenImage first;               // the menu's first frame
    std::vector<ScreenImage> turned; // kTurnedViews in order, each before any warm-up job ran
    std::vector<Waiting> waiting;    // after the first frame, then after each turned view
    ScreenImage warmed;              // the menu's view after the whole warm-up
};

// The world on one seed; made at once (every job run before the first frame) or as the game
// makes it (the jobs left for later, none run).
Pictures picturesOf(bool deferred) {
    buildGameWorld(kWidth, kHeight, "29");
    if (!deferred)
        runAllWarmUpJobs();
    Pictures pictures;
    EXPECT_EQ(gLocalPlayer->forward, kMenuView.forward);
    EXPECT_EQ(gLocalPlayer->up, kMenuView.up);
    pictures.first = frameOf(kMenuView);
    pictures.waiting.push_back(waitingNow());
    for (const View& view : kTurnedViews) {
        pictures.turned.push_back(frameOf(view));
        pictures.waiting.push_back(waitingNow());
    }
    runAllWarmUpJobs();
    pictures.warmed = frameOf(kMenuView);
    takeDownGameWorld();
    return pictures;
}

class WarmUpTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(useGlutWindow(kWidth, kHeight)); // the shield's sphere is GLUT's
        ASSERT_TRUE(enterGameFolder()) << "the build generates the game's data";
    }
    // enterGameFolder unsets DISPLAY; the next test of this process opens its window on it.
    ScopedVariable display_{"DISPLAY", std::getenv("DISPLAY")};
    FlightWorld flight_;
};

} // namespace

TEST_F(WarmUpTest, EveryFrameIsTheFrameOfASetUpThatMadeEverythingAtOnce) {
    const Pictures atOnce = picturesOf(false);
    const Pictures deferred = picturesOf(true);

    EXPECT_EQ(differingAboveStrip(deferred.first, atOnce.first), 0) << "the menu's first frame";
    for (size_t v = 0; v < kTurnedViews.size(); ++v)
        EXPECT_EQ(differingAboveStrip(deferred.turned[v], atOnce.turned[v]), 0)
            << "looking " << kTurnedViews[v].name << ", before the warm-up";
    EXPECT_EQ(differingAboveStrip(deferred.warmed, atOnce.warmed), 0) << "after the warm-up";
    // The frames are worth comparing: the sky and the lit shield are in them.
    int notBlackPixels = 0;
    for (const Rgba& pixel : atOnce.turned.back().pixels)
        notBlackPixels += notBlack(pixel);
    EXPECT_GT(notBlackPixels, kWidth * kHeight / 2);
}

TEST_F(WarmUpTest, WhatAFrameNeedsBeforeItsJobRanIsMadeByThatFrame) {
    const Pictures deferred = picturesOf(true);
    // After the menu's first frame at least one face of the sky (the one behind the camera) and
    // the shield's program are still left for the warm-up.
    const Waiting first = deferred.waiting.front();
    EXPECT_GE(first.skyFaces, 1);
    EXPECT_LT(first.skyFaces, kSkyFaceCount) << "the first frame made the faces it shows";
    EXPECT_TRUE(first.shieldProgram);
    // Looking back, left, right, up and down the frames made every face they showed; the first
    // lit shield compiled its program.
    const Waiting afterTurns = deferred.waiting[5];
    EXPECT_EQ(afterTurns.skyFaces, 0);
    EXPECT_TRUE(afterTurns.shieldProgram) << "no shield lit yet";
    EXPECT_FALSE(deferred.waiting.back().shieldProgram);
}

TEST_F(WarmUpTest, TheSetUpLeavesItsJobsForTheIdlePassesAfterAShownFrame) {
    buildGameWorld(kWidth, kHeight, "29");
    const int jobs = warmUpJobsLeft();
    EXPECT_GT(jobs, 0);
    EXPECT_FALSE(runWarmUpJob()) << "no frame is shown yet";
    noteFrameShown();
    for (int left = jobs; left > 0; --left) {
        EXPECT_TRUE(runWarmUpJob());
        EXPECT_EQ(warmUpJobsLeft(), left - 1);
    }
    EXPECT_FALSE(runWarmUpJob());
    EXPECT_EQ(skyFacesWaiting(), 0);
    EXPECT_FALSE(gLocalPlayer->shieldVolume()->shader->waiting());
    EXPECT_TRUE(gLocalPlayer->shieldVolume()->shader->valid);
    EXPECT_NE(gPromptFont, nullptr);
    takeDownGameWorld();
}

TEST_F(WarmUpTest, OkRunsWhatIsLeftSoTheFlightWaitsOnNone) {
    buildGameWorld(kWidth, kHeight, "29");
    EXPECT_EQ(gPromptFont, nullptr) << "the menu never shows the respawn prompt";
    ASSERT_GT(warmUpJobsLeft(), 0);
    ASSERT_NE(gOkItem, nullptr);
    ASSERT_TRUE(gOkItem->click(gOkItem->left, gOkItem->bottom));
    EXPECT_FALSE(gInMenu);
    EXPECT_EQ(warmUpJobsLeft(), 0);
    EXPECT_EQ(skyFacesWaiting(), 0);
    EXPECT_NE(gPromptFont, nullptr);
    takeDownGameWorld();
}
