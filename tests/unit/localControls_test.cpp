// SPDX-License-Identifier: MIT
// localControls_test.cpp -- the flight keys, the strafe, mouse look and the camera turned along
#include "flight/LocalPlayer.h"
#include "flight/Weapon.h"
#include "shell/frameLoop.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/nearVector.h"
#include "view/Camera.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Flies a local craft by strings of keys and by mouse angles, and checks its axes, its throttle
// and the camera offset that turns along. Throttle and roll keys act at once, while a strafe key
// only leaves a direction for the next update to use up. The last two tests step the whole world
// and check the order of shots and craft. Each test makes its FlightWorld before any craft, and a
// camera takes part only once it is assigned to the craft.
void press(LocalPlayer& craft, const std::string& keys) {
    for (char key : keys)
        craft.onKey(static_cast<unsigned char>(key));
}

} // namespace

TEST(LocalKeys, ThrottleStepsInEitherCaseWithinTen) {
    FlightWorld world;
    struct Case {
        float start;
        const char* keys;
        float throttle;
    } cases[] = {
        {0, "w", 1},
        {0, "W", 1},
        {0, "WWWWWWWWWW", 10},
        {0, "WWWWWWWWWWW", 10}, // the eleventh press leaves 10
        {9.5f, "w", 10},
        {-9.5f, "S", -10},
        {0, "sssssssssssss", -10},
        {3, "wWsS", 3},
        {0, "xz1 \t", 0}, // other keys do nothing
    };
    // A press past the limit is cut to it, not refused: 9.5 and one W give 10, neither 10.5 nor
    // 9.5.
    for (const Case& c : cases) {
        LocalPlayer craft(nullptr, Vector3(), Vector3(1, 0, 0));
        craft.throttle = c.start;
        press(craft, c.keys);
        EXPECT_FLOAT_EQ(craft.throttle, c.throttle) << c.start << " then " << c.keys;
    }
}

TEST(LocalKeys, StrafeMovesOnceAtTheNextUpdateBy_ThrottleTimesStep) {
    FlightWorld world;
    struct Case {
        float throttle;
        const char* keys;
        float alongRight; // world units along the craft's right at the next update of 0.1 s
    } cases[] = {
        {0, "a", 0},      {0, "D", 0}, // no throttle, no slide
        {5, "a", -0.5f},  {5, "d", 0.5f},
        {-5, "A", 0.5f},  {-5, "d", -0.5f}, // a reverse throttle slides the other way
        {5, "aa", -0.5f},                   // two presses before one update: one slide
        {5, "ad", 0.5f},                    // the last press wins
    };
    for (const Case& c : cases) {
        LocalPlayer craft(nullptr, Vector3(), Vector3(0, 0, -1)); // right is +x
        // With the speed already at the throttle there is nothing to accelerate, so the flight in
        // one update is exactly throttle times 0.1.
        craft.throttle = craft.speed = c.throttle;
        press(craft, c.keys);
        craft.update(0.1f);
        // Taking the forward flight away leaves the slide alone. At throttle 5 the craft flies 0.5
        // along -z, and D adds 0.5 along +x.
        const Vector3 flown = craft.forward * (c.throttle * 0.1f);
        EXPECT_TRUE(nearVector(craft.position - flown, Vector3(c.alongRight, 0, 0)))
            << c.throttle << " " << c.keys;
        // The update must clear the direction, or one press would slide the craft at every later
        // step.
        EXPECT_EQ(craft.strafeDir, Vector3());
        const Vector3 before = craft.position;
        craft.update(0.1f); // no press since: no slide
        EXPECT_TRUE(nearVector(craft.position - before, flown)) << c.throttle << " " << c.keys;
    }
}

TEST(LocalKeys, RollKeysTurnTheCameraOffsetAlongAndUndoEachOther) {
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(), Vector3(1, 0, 0));
    Camera camera(&craft);
    craft.camera = &camera;
    // Heading along +x, the craft has its right at +z and its up at +y. One E turns them to (0,
    // -s, c) and (0, c, s), which the camera offset has to follow.
    const float s = std::sin(gRollStep), c = std::cos(gRollStep);

    press(craft, "e"); // E lowers the right side
    EXPECT_TRUE(nearVector(craft.right, Vector3(0, -s, c)));
    EXPECT_TRUE(nearVector(camera.offset, Vector3(-1, 0.5f * c, 0.5f * s)));
    EXPECT_TRUE(nearVector(camera.offset, Vector3(-1, 0, 0) + craft.up * 0.5f))
        << "still above the craft";

    // The state after one E. Q goes back to level and another E must land here again, so the axes,
    // the offset and the orientation stay in step.
    const Vector3 right = craft.right, up = craft.up, offset = camera.offset;
    const Quaternion orientation = craft.orientation;
    press(craft, "Q");
    EXPECT_TRUE(nearVector(craft.up, Vector3(0, 1, 0)));
    press(craft, "e");
    EXPECT_TRUE(nearVector(craft.right, right));
    EXPECT_TRUE(nearVector(craft.up, up));
    EXPECT_TRUE(nearVector(camera.offset, offset));
    EXPECT_TRUE(sameRotation(craft.orientation, orientation));
}

TEST(LocalKeys, ACraftWithoutACameraTurnsAlone) {
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(), Vector3(1, 0, 0));
    // Two rolls one way and three the other leave one net roll, so the mouse then turns a craft
    // that is not level.
    press(craft, "qQeEE");
    craft.mouseLook(0.3f, -0.2f);
    // The craft started along +x, so its orientation applied to +x must give the present heading.
    EXPECT_TRUE(nearVector(rotated(craft.orientation, Vector3(1, 0, 0)), craft.forward));
    // Without this, a craft that had not turned at all would pass the check above.
    EXPECT_FALSE(nearVector(craft.forward, Vector3(1, 0, 0)));
}

TEST(LocalKeys, ADeadCraftIgnoresKeysAndTheMouse) {
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(), Vector3(1, 0, 0));
    Camera camera(&craft);
    craft.camera = &camera;
    craft.die();
    press(craft, "wwaQE");
    craft.mouseLook(0.5f, 0.5f);
    // The comparisons from here on are exact or against the starting values: a dead craft's state
    // is not to change even by rounding.
    EXPECT_EQ(craft.throttle, 0);
    EXPECT_EQ(craft.strafeDir, Vector3());
    EXPECT_EQ(craft.forward, Vector3(1, 0, 0));
    EXPECT_EQ(craft.right, Vector3(0, 0, 1));
    EXPECT_EQ(camera.offset, Vector3(-1, 0.5f, 0));
}

TEST(MouseLook, TurnsBeyondTheDeadZoneWithTheCamera) {
    FlightWorld world;
    const float h = 0.0011f;
    struct Case {
        // Radians: a positive horizontal turns the nose left, a negative vertical puts it down.
        float horizontal, vertical;
        Vector3 forward;
        const char* what;
    } cases[] = {
        {0.001f, 0.001f, {1, 0, 0}, "at the dead zone's edge: nothing"},
        {-0.001f, -0.0005f, {1, 0, 0}, "inside it: nothing"},
        {h, 0, {std::cos(h), 0, -std::sin(h)}, "just beyond: a yaw to the left, no pitch"},
        {0, -0.002f, {std::cos(0.002f), -std::sin(0.002f), 0}, "cursor below: nose down"},
        {-0.05f, 0, {std::cos(0.05f), 0, std::sin(0.05f)}, "cursor at the right edge"},
    };
    for (const Case& c : cases) {
        LocalPlayer craft(nullptr, Vector3(), Vector3(1, 0, 0));
        Camera camera(&craft);
        craft.camera = &camera;
        craft.mouseLook(c.horizontal, c.vertical);
        // Beyond the dead zone the whole angle is turned, not just the excess. For 0.0011 the nose
        // moves by 0.0011; a turn of 0.0001 would miss the tolerance of 1e-6.
        EXPECT_TRUE(nearVector(craft.forward, c.forward, 1e-6f)) << c.what;
        // The offset keeps its place behind and above the craft.
        EXPECT_TRUE(nearVector(camera.offset, craft.forward * -1 + craft.up * 0.5f, 1e-6f))
            << c.what;
    }
}

TEST(MouseLook, AQuarterYawSwingsTheOffsetBehindTheNewHeading) {
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(), Vector3(1, 0, 0));
    Camera camera(&craft);
    craft.camera = &camera;
    // A quarter turn to the left takes the heading from +x to -z and the offset from (-1, 0.5, 0)
    // to (0, 0.5, 1). The height stays, since the yaw is about the craft's up.
    craft.mouseLook(1.5707964f, 0);
    EXPECT_TRUE(nearVector(craft.forward, Vector3(0, 0, -1)));
    EXPECT_TRUE(nearVector(camera.offset, Vector3(0, 0.5f, 1)));
}

TEST(MouseLook, FromTheCursorThroughTheFrameLoopsInputs) {
    FlightWorld world;
    // A cursor 128 pixels right of the centre of a 1280 x 1024 display turns right by 0.01.
    LocalPlayer craft(nullptr, Vector3(), Vector3(1, 0, 0));
    // 128 pixels are a tenth of the width and give 0.01 radians. The cursor is level with the
    // centre, so there is no pitch.
    const TurnInput in = mouseLookInput(768, 512, 640, 512, 1280, 1024);
    craft.mouseLook(in.horizontal, in.vertical);
    EXPECT_TRUE(nearVector(craft.forward, Vector3(std::cos(0.01f), 0, std::sin(0.01f)), 1e-6f));
}

TEST(UpdateWorld, StepsTheShotsBeforeTheCraft) {
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    Player shooter(nullptr, Vector3(0, 10, 0), Vector3(0, -1, 0));
    gLocalPlayer = &craft;
    craft.throttle = craft.speed = 10; // leaves the origin in the step
    // A shot crossing the craft's place before the step: it hits only if shots go first.
    auto* shot = new Projectile(0, Vector3(0, 2, 0), 0.1f, &shooter);
    // The step carries the shot 4 units, from y = 2 to y = -2, through the origin. By then a craft
    // moved first would be at x = 1.
    shot->velocity = Vector3(0, -40, 0);
    shot->damage = 4;
    addProjectile(shot);
    updateWorld(0.1f);
    // From a full shield of 100: 100 - 4 + 0.1 = 96.1.
    EXPECT_FLOAT_EQ(craft.shield, 96.1f); // 4 lost to the shot, 0.1 regenerated after
    EXPECT_TRUE(gProjectiles.empty());
    EXPECT_TRUE(nearVector(craft.position, Vector3(1, 0, 0)));
}

TEST(UpdateWorld, AStepOfZeroStillRunsTheCraft) {
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    gLocalPlayer = &craft;
    craft.throttle = 10;
    auto* shot = new Projectile(0, Vector3(5, 5, 5), 0.1f, &craft);
    shot->velocity = Vector3(1, 0, 0);
    addProjectile(shot);
    updateWorld(0);
    // The speed gains 0.1 towards the throttle although no time passes, so this gain goes by
    // updates and not by seconds. The position does depend on the time and stays.
    EXPECT_FLOAT_EQ(craft.speed, 0.1f);
    EXPECT_EQ(craft.position, Vector3(0, 0, 0));
    // A step of zero must not use up any of the shot's life; the step of 0.1 below takes one from
    // it.
    EXPECT_EQ(shot->lifetime, 100);
    gLocalPlayer = nullptr;
    updateWorld(0.1f); // no craft yet: the shots still fly
    EXPECT_EQ(shot->lifetime, 99);
}
