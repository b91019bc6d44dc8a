// SPDX-License-Identifier: MIT
// flightHandlers_test.cpp -- keys, buttons and the frame reach the local craft, its camera and
// shots
#include "flight/LocalPlayer.h"
#include "flight/Weapon.h"
#include "platform/gl.h"
#include "shell/frameLoop.h"
#include "shell/glSetup.h"
#include "shell/input.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/GlutWindow.h"
#include "tests/support/shellMode.h"
#include "tests/support/TestGeometry.h"
#include "tests/support/pixels.h"
#include "view/Camera.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSize = 128;

} // namespace

TEST(FlightHandlers, KeysReachTheCraftOnlyInFlight) {
    ASSERT_TRUE(useGlutWindow(kSize, kSize));
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(), Vector3(1, 0, 0));
    {
        ShellMode menu(true);
        onKeyboard('w', 0, 0); // no craft yet
        gLocalPlayer = &craft;
        onKeyboard('w', 0, 0);
        EXPECT_EQ(craft.throttle, 0) << "the menu owns the input";
    }
    ShellMode flight(false);
    onKeyboard('W', 5, 5);
    onKeyboard('w', 5, 5);
    EXPECT_EQ(craft.throttle, 2);
    gLocalPlayer = nullptr;
    onKeyboard('w', 0, 0); // no craft: nothing to reach, nothing breaks
    EXPECT_EQ(craft.throttle, 2);
}

TEST(FlightHandlers, ButtonPressesFireAndReleasesDoNot) {
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(), Vector3(1, 0, 0));
    craft.primary = new Weapon(&craft, Vector3(), Vector3(), 1);   // costs 2
    craft.secondary = new Weapon(&craft, Vector3(), Vector3(), 0); // costs 10
    struct Case {
        bool inMenu;
        int button, state;
        size_t shots;
        float energy;
        const char* what;
    } cases[] = {
        {false, GLUT_LEFT_BUTTON, GLUT_DOWN, 2, 98, "left press: the primary"},
        {false, GLUT_RIGHT_BUTTON, GLUT_DOWN, 2, 90, "right press: the secondary"},
        {false, GLUT_LEFT_BUTTON, GLUT_UP, 0, 100, "left release: nothing"},
        {false, GLUT_RIGHT_BUTTON, GLUT_UP, 0, 100, "right release: nothing"},
        {false, GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0, 100, "middle: nothing"},
        {true, GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 100, "in the menu: nothing fires"},
        {true, GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 100, "in the menu: nothing fires"},
    };
    gLocalPlayer = &craft;
    for (const Case& c : cases) {
        ShellMode mode(c.inMenu);
        clearShots();
        craft.energy = 100;
        onMouse(c.button, c.state, 10, 10);
        EXPECT_EQ(gProjectiles.size(), c.shots) << c.what;
        EXPECT_FLOAT_EQ(craft.energy, c.energy) << c.what;
    }
    ShellMode flight(false);
    gLocalPlayer = nullptr;
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    EXPECT_TRUE(gProjectiles.empty());
}

TEST(FlightHandlers, TheFrameIsSeenFromTheCameraWithShotsAndCrosshair) {
    ASSERT_TRUE(useGlutWindow(kSize, kSize));
    FlightWorld world;
    ShellMode flight(false);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(80, 1, 0.1, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    setFixedGlState(); // lit as in the game: the sky box turns lighting back on every frame
    TestGeometry rock(1);
    rock.compile();
    Object3d ahead(&rock, Vector3(20, 0, 0));
    Object3d behind(&rock, Vector3(-20, 0, 0));
    LocalPlayer craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    Camera camera(&craft);
    craft.camera = &camera;
    gLocalPlayer = &craft;
    gCamera = &camera;
    auto* shot = new Projectile(0, Vector3(5, 2.5f, 0), 0.3f, &craft);
    addProjectile(shot);

    onDisplay();

    // The frustum was taken after the camera set the view: what is ahead of the craft is in
    // view, what is behind it is not.
    EXPECT_FALSE(ahead.culled);
    EXPECT_TRUE(behind.culled);
    // Read from the back buffer: Mesa's software swap copies it to the window and keeps it, while
    // the front of a window that was never mapped on screen reads as black.
    // The aim point, 10 ahead, is half a unit below the eye: a little under the middle.
    bool yellowSeen = false;
    for (int y = kSize / 2 - 6; y <= kSize / 2; ++y) {
        const Rgba c = readPixel(kSize / 2, y);
        yellowSeen = yellowSeen || (c.r > 150 && c.g > 150 && c.b < 40);
    }
    EXPECT_TRUE(yellowSeen);
    // The shot, 2 above the eye line at 6 ahead, is drawn in lit white over the black sky.
    const int shotRow = kSize / 2 + int(2.0f / 6 / 0.8391f * kSize / 2);
    const Rgba shotPixel = readPixel(kSize / 2, shotRow);
    EXPECT_TRUE(shotPixel.r > 150 && shotPixel.g > 150 && shotPixel.b > 150) << shotPixel;
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST) == GL_FALSE) << "the crosshair leaves it off";
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites) << "the transparent pass gives depth writes back";
    glEnable(GL_DEPTH_TEST);
}

TEST(FlightHandlers, AFrameWithoutCraftOrCameraStillDraws) {
    ASSERT_TRUE(useGlutWindow(kSize, kSize));
    FlightWorld world;
    gLocalPlayer = nullptr;
    gCamera = nullptr;
    onDisplay();
    SUCCEED();
}
