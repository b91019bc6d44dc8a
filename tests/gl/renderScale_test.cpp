// SPDX-License-Identifier: MIT
// renderScale_test.cpp -- the scene drawn smaller and scaled up: the same picture, softer; the
// crosshair, the HUD and the menu at the window's own pixels; GL left as the frame found it
#include "flight/LocalPlayer.h"
#include "menu/MenuItem.h"
#include "shell/frameLoop.h"
#include "shell/globals.h"
#include "tests/support/EglContext.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/gameWorld.h"
#include "tests/support/samePicture.h"
#include "view/renderScale.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

class RenderScaleTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl_.ok());
        ASSERT_TRUE(enterGameFolder()) << "the build generates the game's data";
        buildGameWorld(kWidth, kHeight, "7");
        glViewport(0, 0, kWidth, kHeight);
    }
    void TearDown() override {
        setRenderScale(1, false);
        takeDownGameWorld();
    }
    FlightWorld flight_;
    EglContext gl_{kWidth, kHeight};
};

ScreenImage frameAt(float scale) {
    setRenderScale(scale, false);
    drawFrame();
    glFinish();
    ScreenImage image = readScreen(kWidth, kHeight);
    setRenderScale(1, false);
    return image;
}

void startFlying() {
    ASSERT_TRUE(gOkItem->click(gOkItem->left, gOkItem->bottom));
    gLocalPlayer->mouseLook(0.3f, 0.1f);
    gLocalPlayer->throttle = 5;
    for (int step = 0; step < 30; ++step)
        updateWorld(1.0f / 60);
}

// The crosshair's yellow: drawn after the scale-up, so its pixels must be the full-scale ones.
bool crosshairYellow(const Rgba& c) {
    return c.r > 200 && c.g > 200 && c.b < 60;
}

int channelDistance(const Rgba& a, const Rgba& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

} // namespace

// Scale 1 is the window's own picture: the scaled path is not taken at all.
TEST_F(RenderScaleTest, FullScaleIsTheWindowsOwnPicture) {
    startFlying();
    const ScreenImage before = frameAt(1);
    const ScreenImage again = frameAt(1);
    EXPECT_EQ(differingAboveStrip(before, again), 0);
    EXPECT_EQ(renderScale(), 1.0f);
}

// At each scale the scene is the same picture (softer: on the whole a few levels apart, never
// another picture), it is not the full-scale one pixel for pixel (it was drawn smaller), and the
// crosshair's pixels are exactly the full-scale ones.
TEST_F(RenderScaleTest, TheSceneScaledUpWithTheCrosshairAtFullResolution) {
    startFlying();
    const ScreenImage full = frameAt(1);
    for (const float scale : {0.5f, 0.75f}) {
        const ScreenImage scaled = frameAt(scale);
        long long distance = 0;
        int yellowApart = 0, yellow = 0;
        for (int y = kHudStripRows; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgba a = full.at(x, y), b = scaled.at(x, y);
                distance += channelDistance(a, b);
                yellow += crosshairYellow(a);
                yellowApart += crosshairYellow(a) != crosshairYellow(b);
            }
        const double mean = double(distance) / double(kWidth * (kHeight - kHudStripRows));
        EXPECT_LT(mean, 8.0) << "scale " << scale << ": another picture";
        EXPECT_GT(differingAboveStrip(full, scaled), mostDiffering(kWidth, kHeight))
            << "scale " << scale << ": drawn at full size after all";
        EXPECT_GT(yellow, 20) << "no crosshair in view";
        EXPECT_EQ(yellowApart, 0) << "scale " << scale << ": the crosshair was scaled too";
    }
}

// The menu is drawn after the scale-up: its buttons (opaque, over the live scene) are the
// full-scale pixels exactly, labels and borders included.
TEST_F(RenderScaleTest, TheMenuIsAtFullResolution) {
    const ScreenImage full = frameAt(1);
    const ScreenImage scaled = frameAt(0.5f);
    std::vector<const MenuItem*> items = {gOkItem};
    const auto add = [&items](const auto& column) {
        items.insert(items.end(), column.begin(), column.end());
    };
    add(gTeamItems);
    add(gShipItems);
    add(gPrimaryItems);
    add(gSecondaryItems);
    int inside = 0, apart = 0;
    for (const MenuItem* item : items)
        for (int y = item->bottom + 1; y < item->top;
             ++y) // inside the edges, which the fill may leave to the scene
            for (int x = item->left + 1; x < item->right; ++x) {
                ++inside;
                apart += channelDistance(full.at(x, y), scaled.at(x, y)) != 0;
            }
    EXPECT_GT(inside, 10000) << "no menu to look at";
    EXPECT_EQ(apart, 0) << "the menu was scaled with the scene";
}

// The frame leaves GL as it found it: the framebuffer it drew into bound for drawing and
// reading, the window's viewport, no scissor.
TEST_F(RenderScaleTest, LeavesTheFramebufferAndViewportAsTheyWere) {
    GLint drawBefore = 0, readBefore = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBefore);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBefore);
    for (const float scale : {0.5f, 0.8f, 1.0f}) {
        frameAt(scale);
        GLint draw = 0, read = 0, viewport[4] = {};
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(draw, drawBefore) << "scale " << scale;
        EXPECT_EQ(read, readBefore) << "scale " << scale;
        EXPECT_EQ(viewport[2], kWidth) << "scale " << scale;
        EXPECT_EQ(viewport[3], kHeight) << "scale " << scale;
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "scale " << scale;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "scale " << scale;
    }
}
