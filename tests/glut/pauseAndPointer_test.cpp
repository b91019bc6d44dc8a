// SPDX-License-Identifier: MIT
// pauseAndPointer_test.cpp -- the idle pass while paused steps nothing and the step after the
// pause covers only flown time; the pointer hides over the flight and shows in the screens; the
// mouse look follows the sensitivity and the inverted pitch
#include "flight/LocalPlayer.h"
#include "platform/clock.h"
#include "platform/gl.h"
#include "platform/screen.h"
#include "settings/Settings.h"
#include "shell/settingsScreen.h"
#include "shell/frameLoop.h"
#include "shell/globals.h"
#include "shell/pause.h"
#include "shell/playerInput.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/GlutWindow.h"
#include "tests/support/shellMode.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

int cursorShape() {
    return glutGet(GLUT_WINDOW_CURSOR);
}

} // namespace

TEST(PausedIdle, NoStepWhilePausedAndNoneOfItAfter) {
    ASSERT_TRUE(useGlutWindow());
    FlightWorld world;
    ShellMode flight(false);
    const uint32_t now = tickCount();
    gLastUpdateTick = now - 5;
    pauseGame("key", now);
    onIdle();
    EXPECT_EQ(gLastUpdateTick, now - 5) << "a paused pass stepped the world";
    EXPECT_EQ(cursorShape(), GLUT_CURSOR_LEFT_ARROW) << "the pointer hides on pause";
    resumeGame(now + 60000); // a minute later
    EXPECT_EQ(gLastUpdateTick, now + 60000 - 5);
    onIdle(); // the first pass after: steps the few milliseconds flown, never the minute
    EXPECT_EQ(cursorShape(), GLUT_CURSOR_NONE) << "the pointer shows over the flight";
}

TEST(PointerAndLook, ShownInTheScreensHiddenInFlight) {
    ASSERT_TRUE(useGlutWindow());
    FlightWorld world;
    {
        ShellMode menu(true);
        pollPlayerInput(tickCount());
        EXPECT_EQ(cursorShape(), GLUT_CURSOR_LEFT_ARROW) << "in the menu";
        openSettingsScreen();
        pollPlayerInput(tickCount());
        EXPECT_EQ(cursorShape(), GLUT_CURSOR_LEFT_ARROW) << "in the settings";
    }
    ShellMode flight(false);
    pollPlayerInput(tickCount());
    EXPECT_EQ(cursorShape(), GLUT_CURSOR_LEFT_ARROW) << "the settings are still open";
    gSettings = Settings(); // nothing changed: leaving writes nothing
    closeSettingsScreen();
    pollPlayerInput(tickCount());
    EXPECT_EQ(cursorShape(), GLUT_CURSOR_NONE) << "in flight";
}

// The same cursor offset turns the craft twice as far at sensitivity 2, and the other way up
// with the pitch inverted.
TEST(PointerAndLook, SensitivityScalesTheTurnAndInvertFlipsThePitch) {
    ASSERT_TRUE(useGlutWindow());
    FlightWorld world;
    ShellMode flight(false);
    glutWarpPointer(0, 0); // the window's corner: well off the display's centre
    glFinish();
    const ScreenPoint cursor = cursorPosition();
    if (std::abs(cursor.x - gScreenCentreX) < 20 || std::abs(cursor.y - gScreenCentreY) < 20)
        GTEST_SKIP() << "the pointer could not be put off the centre";
    const struct {
        float sensitivity;
        bool invert;
    } cases[] = {{1, false}, {2, false}, {1, true}};
    float turned[3] = {}, rose[3] = {};
    for (int i = 0; i < 3; ++i) {
        LocalPlayer craft(nullptr, Vector3(), Vector3(1, 0, 0));
        gLocalPlayer = &craft;
        gSettings.mouseSensitivity = cases[i].sensitivity;
        gSettings.invertPitch = cases[i].invert;
        gLastUpdateTick = tickCount();
        onIdle();
        turned[i] = std::acos(std::fmin(1.0f, craft.forward.x));
        rose[i] = craft.forward.y;
        gLocalPlayer = nullptr;
    }
    gSettings = Settings();
    ASSERT_GT(turned[0], 0.001f);
    EXPECT_NEAR(turned[1] / turned[0], 2, 0.05);
    EXPECT_NEAR(rose[2], -rose[0], 1e-4);
    EXPECT_NE(rose[0], 0);
}

// A held fire button fires once on its press; with hold-to-fire on, again on every step while
// held and energy allows; the release stops it.
TEST(HoldToFire, OnlyWhenOnAndOnlyWhileHeld) {
    ASSERT_TRUE(useGlutWindow());
    FlightWorld world;
    ShellMode flight(false);
    LocalPlayer craft(nullptr, Vector3(), Vector3(1, 0, 0));
    craft.createPrimary(1); // costs 2 a firing
    gLocalPlayer = &craft;
    const struct {
        bool holdToFire;
        float energyAfterThreeSteps;
    } cases[] = {{false, 98}, {true, 92}};
    for (const auto& c : cases) {
        gSettings.holdToFire = c.holdToFire;
        craft.energy = 100;
        routeInput(mouseButtonInput(GLUT_LEFT_BUTTON), true);
        for (int step = 0; step < 3; ++step)
            fireHeldWeapons();
        EXPECT_NEAR(craft.energy, c.energyAfterThreeSteps, 1e-3) << c.holdToFire;
        routeInput(mouseButtonInput(GLUT_LEFT_BUTTON), false);
        const float released = craft.energy;
        fireHeldWeapons();
        EXPECT_EQ(craft.energy, released) << "fired after the release";
    }
    gSettings = Settings();
    gLocalPlayer = nullptr;
}
