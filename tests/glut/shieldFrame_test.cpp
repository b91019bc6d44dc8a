// SPDX-License-Identifier: MIT
// shieldFrame_test.cpp -- the fast path draws the lit shield, the shots and the field behind
// them as the straightforward path does (the shield's sphere needs GLUT, so this runs in a
// window on the suite's X server)
#include "assets/textureCache.h"
#include "flight/LocalPlayer.h"
#include "flight/Projectile.h"
#include "menu/MenuItem.h"
#include "shell/frameLoop.h"
#include "shell/glSetup.h"
#include "shell/globals.h"
#include "shell/worldSetup.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/GlutWindow.h"
#include "tests/support/gameWorld.h"
#include "tests/support/paths.h"
#include "tests/support/samePicture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {
constexpr int kWidth = 640, kHeight = 512;
} // namespace

TEST(ShieldFrame, TheLitShieldLooksTheSameOnBothPaths) {
    FlightWorld flight;
    ASSERT_TRUE(useGlutWindow(kWidth, kHeight));
    char* cwd = getcwd(nullptr, 0);
    const std::string previousDir = cwd ? cwd : ".";
    std::free(cwd);
    ASSERT_EQ(chdir(gamePath("").c_str()), 0);
    buildGameWorld(kWidth, kHeight, "11");
    ASSERT_TRUE(gOkItem->click(gOkItem->left, gOkItem->bottom));
    gLocalPlayer->mouseLook(0.2f, 0.05f);
    for (int step = 0; step < 12; ++step) {
        if (step % 3 == 0)
            gLocalPlayer->firePrimary();
        updateWorld(1.0f / 60);
    }
    Projectile hit(0, gLocalPlayer->position, 0.1f, nullptr);
    hit.damage = 1;
    gLocalPlayer->onHit(&hit, gLocalPlayer->position + Vector3(1, 0.2f, 0));
    updateWorld(0.1f); // the shield shows for a second after the hit

    const ScreenImage plain = frameBy(false, kWidth, kHeight);
    const ScreenImage fast = frameBy(true, kWidth, kHeight);
    const ScreenImage unlit = [] {
        gLocalPlayer->clock += 2; // the hit long past: no shield
        return frameBy(true, kWidth, kHeight);
    }();
    EXPECT_LE(differingAboveStrip(plain, fast), mostDiffering(kWidth, kHeight));
    EXPECT_GT(differingAboveStrip(unlit, fast), kWidth * kHeight / 100) << "the shield shows";

    takeDownGameWorld();
    EXPECT_EQ(chdir(previousDir.c_str()), 0);
}
