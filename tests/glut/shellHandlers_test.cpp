// SPDX-License-Identifier: MIT
// shellHandlers_test.cpp -- special keys, reshape, menu clicks and the idle pass as the shell
// routes them, in the menu and in flight
#include "match/matchChoice.h"
#include "match/matchPlay.h"
#include "menu/MenuItem.h"
#include "menu/menuFocus.h"
#include "menu/preflightMenu.h"
#include "platform/gl.h"
#include "scene/BoundingVolume.h"
#include "scene/Object3d.h"
#include "shell/frameLoop.h"
#include "events/gameEvents.h"
#include "shell/globals.h"
#include "shell/input.h"
#include "tests/support/GlutWindow.h"
#include "tests/support/shellMode.h"
#include "tests/support/TestGeometry.h"
#include "tests/support/menuItems.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// GL_POLYGON_MODE yields two values, front then back, so the array needs both slots although only
// the front one is returned.
GLint polygonMode() {
    GLint modes[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    return modes[0];
}

} // namespace

// The same two keys are sent first in the menu and then in flight, so the menu's checks can't pass
// merely because a key has no handler.
TEST(SpecialKeys, PolygonModeAndVolumesInFlightOnly) {
    ASSERT_TRUE(useGlutWindow());
    TestGeometry geometry;
    Object3d first(&geometry, Vector3(0, 0, 0));
    Object3d second(&geometry, Vector3(5, 0, 0));
    {
        ShellMode menu(true);
        onSpecialKey(GLUT_KEY_F1, 0, 0);
        onSpecialKey(GLUT_KEY_HOME, 0, 0);
        EXPECT_EQ(polygonMode(), GL_FILL) << "F1 does nothing in the menu";
        EXPECT_FALSE(first.volume->show) << "HOME does nothing in the menu";
    }
    ShellMode flight(false);
    onSpecialKey(GLUT_KEY_F1, 0, 0);
    EXPECT_EQ(polygonMode(), GL_LINE);
    // F3 comes while the mode is GL_LINE, so a handler that fell back to filling on any unknown
    // key would be caught here.
    onSpecialKey(GLUT_KEY_F3, 0, 0);
    EXPECT_EQ(polygonMode(), GL_LINE) << "other keys leave the mode";
    onSpecialKey(GLUT_KEY_F2, 0, 0);
    EXPECT_EQ(polygonMode(), GL_FILL);

    onSpecialKey(GLUT_KEY_HOME, 0, 0);
    EXPECT_TRUE(first.volume->show && second.volume->show);
    onSpecialKey(GLUT_KEY_HOME, 0, 0);
    EXPECT_FALSE(first.volume->show || second.volume->show) << "twice restores every flag";
}

// Reshape writes globals that other tests read, so the size is saved first and put back through
// onReshape at the end.
TEST(Reshape, SizeAndProjectionFollowTheWindowButNotTheMouseLookCentre) {
    ASSERT_TRUE(useGlutWindow());
    const int centreX = gScreenCentreX, centreY = gScreenCentreY;
    const int width = gScreenWidth, height = gScreenHeight;
    struct Case {
        int width, height;
        // The 640 by 0 case would divide by zero; an aspect of 1 is expected instead, while
        // gScreenHeight still records the real 0.
        float aspect; // the projection's x scale is its y scale over the aspect
    } cases[] = {{800, 600, 800.0f / 600}, {640, 0, 1}, {300, 900, 300.0f / 900}};
    for (const Case& c : cases) {
        onReshape(c.width, c.height);
        EXPECT_EQ(gScreenWidth, c.width);
        EXPECT_EQ(gScreenHeight, c.height);
        GLfloat projection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        // The matrix is column-major: element 0 is the x scale and element 5 the y scale, so 800
        // by 600 gives a ratio of about 1.333.
        EXPECT_NEAR(projection[5] / projection[0], c.aspect, 1e-4f) << c.width << "x" << c.height;
        EXPECT_TRUE(std::isfinite(projection[0]));
        GLint matrixMode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        // The projection must not stay the current matrix, or later view transforms would be
        // multiplied into it.
        EXPECT_EQ(matrixMode, GL_MODELVIEW);
    }
    EXPECT_EQ(gScreenCentreX, centreX);
    EXPECT_EQ(gScreenCentreY, centreY);
    onReshape(width, height);
}

TEST(MenuMouse, OnlyALeftReleaseCountsAndRowsAreFlipped) {
    ASSERT_TRUE(useGlutWindow());
    ShellMode menu(true);
    const int height = gScreenHeight;
    // Starting from team 0 makes a click that wrongly counts visible as a change to 1.
    gSelectedTeam = 0;
    buildMenuItems();
    // Blue Team spans overlay rows H - 250 to H - 200, window rows 200 to 250.
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 300, 225);
    onMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 300, 225);
    onMouse(GLUT_MIDDLE_BUTTON, GLUT_UP, 300, 225);
    EXPECT_EQ(gSelectedTeam, 0) << "presses and other buttons are ignored";
    onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 300, 225);
    EXPECT_EQ(gSelectedTeam, 1);
    // The flip is H - y: window row 150 is overlay row H - 150, Red Team's top edge.
    onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 300, 150);
    // The selection was 1 just before, so 0 proves that this click landed and that the edge row
    // belongs to the item.
    EXPECT_EQ(gSelectedTeam, 0);
    EXPECT_EQ(gScreenHeight, height);
    destroyMenuItems();
}

TEST(IdlePass, InTheMenuTimeStandsStill) {
    ASSERT_TRUE(useGlutWindow());
    ShellMode menu(true);
    // Made-up clock values, unlike a real tick count, so that a pass which stepped or
    // resynchronised the clock would show.
    gNowMs = 123;
    gLastUpdateMs = 45;
    gLastUpdateTick = 45;
    onIdle();
    EXPECT_EQ(gNowMs, 123);
    EXPECT_EQ(gLastUpdateMs, 45);
    EXPECT_EQ(gLastUpdateTick, 45u);
}

// The shell is in flight here, so it is the finished match, not the menu, that must hold the
// clock.
TEST(IdlePass, WhileAMatchsResultsShowTimeStandsStill) {
    ASSERT_TRUE(useGlutWindow());
    ShellMode flight(false);
    setenv("SKARVION_TIME_LIMIT", "10", 1);
    initMatch();
    gSelectedRivals = 2;
    gSelectedLimit = 3; // the time limit
    startMatch();       // no craft: a match of nobody, which the clock still ends
    updateMatch(1);     // the first step is not the match's
    // The clock runs from the step at 1, so the step at 11 makes exactly 10 and reaches the limit.
    updateMatch(11);
    ASSERT_TRUE(matchOver());
    gNowMs = 123;
    gLastUpdateMs = 45;
    gLastUpdateTick = 45;
    onIdle();
    EXPECT_EQ(gNowMs, 123);
    EXPECT_EQ(gLastUpdateTick, 45u);
    // The match, the rival choice and the environment outlive this test, so they are reset for
    // those that follow in the process.
    clearMatch();
    gSelectedRivals = 0;
    unsetenv("SKARVION_TIME_LIMIT");
}

TEST(MenuKeys, TheArrowsAndSpaceReachTheMenuAndNothingElse) {
    ASSERT_TRUE(useGlutWindow());
    ShellMode menu(true);
    gSelectedTeam = 0;
    buildMenuItems();
    onSpecialKey(GLUT_KEY_DOWN, 0, 0); // the focus shows on Red Team
    onSpecialKey(GLUT_KEY_DOWN, 0, 0);
    onSpecialKey(GLUT_KEY_F1, 0, 0);
    EXPECT_EQ(polygonMode(), GL_FILL) << "F1 does nothing in the menu";
    // The first Down only reveals the focus and the second moves it to Blue Team; F1 in between
    // must not shift it.
    ASSERT_EQ(focusedMenuItem(), gTeamItems[1]);
    onKeyboard('w', 0, 0);
    // Focus alone selects nothing: it is already on Blue Team, yet the choice stays 0 until the
    // space bar.
    EXPECT_EQ(gSelectedTeam, 0) << "a flight key does nothing in the menu";
    onKeyboard(' ', 0, 0);
    EXPECT_EQ(gSelectedTeam, 1);
    EXPECT_TRUE(gInMenu);
    destroyMenuItems();
}
