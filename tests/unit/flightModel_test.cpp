// SPDX-License-Identifier: MIT
// flightModel_test.cpp -- a craft's regeneration, speed, motion, bounces off asteroids and turns
#include "flight/Player.h"
#include "flight/Weapon.h"
#include "flight/PlayerShield.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/TestGeometry.h"
#include "tests/support/nearVector.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// An asteroid as the world set-up makes them: an Object3d with the sphere of its shape.
std::unique_ptr<Object3d> asteroid(TestGeometry& rock, const Vector3& where) {
    // The object is given the shape's address, so the tests declare the shape first and it
    // outlives the asteroid.
    return std::make_unique<Object3d>(&rock, where);
}

} // namespace

TEST(PlayerConstruction, StartsFullStillAndFacingAsAsked) {
    FlightWorld world;
    TestGeometry hull(3); // a sphere of 3 from the shape: replaced by the 0.6 shield
    struct Case {
        Vector3 facing;
        Vector3 forward, up, right;
    } cases[] = {
        {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, -5}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {{-2, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    };
    // The facing need not have unit length: (0, 0, -5) gives the forward (0, 0, -1). The right
    // side is forward × up, so +x with up +y gives +z.
    for (const Case& c : cases) {
        Player craft(&hull, Vector3(4, 5, 6), c.facing);
        EXPECT_TRUE(nearVector(craft.forward, c.forward)) << c.facing;
        EXPECT_TRUE(nearVector(craft.up, c.up)) << c.facing;
        EXPECT_TRUE(nearVector(craft.right, c.right)) << c.facing;
        // The mesh's nose (+x) is turned onto the facing.
        EXPECT_TRUE(nearVector(rotated(craft.orientation, Vector3(1, 0, 0)), c.forward))
            << c.facing;
        EXPECT_EQ(craft.shield, 100);
        EXPECT_EQ(craft.energy, 100);
        EXPECT_EQ(craft.throttle, 0);
        EXPECT_EQ(craft.speed, 0);
        EXPECT_FLOAT_EQ(craft.acceleration, 0.1f);
        EXPECT_EQ(craft.clock, 0);
        EXPECT_TRUE(craft.alive);
        EXPECT_EQ(craft.primary, nullptr);
        EXPECT_EQ(craft.secondary, nullptr);
        EXPECT_EQ(craft.push, Vector3());
        // Construction itself puts the craft at the end of the object list. The check for empty
        // must be fatal, since back() is undefined on an empty list.
        ASSERT_FALSE(gObjectList.empty());
        EXPECT_EQ(gObjectList.back(), &craft);
        // The cast tells the craft's own shield from the sphere of 3 that the shape would have
        // brought.
        const auto* shield = dynamic_cast<const PlayerShield*>(craft.volume);
        ASSERT_NE(shield, nullptr);
        EXPECT_EQ(craft.shieldVolume(), shield);
        EXPECT_FLOAT_EQ(shield->radius, 0.6f);
        // The shield points at the craft's position rather than copying it, so it follows the
        // craft without being moved.
        EXPECT_EQ(shield->centre, &craft.position);
        EXPECT_FALSE(shield->show);
        EXPECT_EQ(shield->hitTime, 0) << "never hit";
    }
    Player plain(&hull, Vector3(), Vector3(1, 0, 0));
    // The mesh's nose is already along +x, so this facing needs no turn and the orientation is the
    // identity, with w last.
    EXPECT_TRUE(sameRotation(plain.orientation, Quaternion(0, 0, 0, 1)));
}

TEST(PlayerUpdate, RegenerationStopsAtFull) {
    FlightWorld world;
    struct Case {
        float energy, shield, dt;
        float energyAfter, shieldAfter;
    } cases[] = {
        {95, 99.5f, 1, 100, 100},  // 105 and 100.5 are capped
        {50, 20, 0.5f, 55, 20.5f}, // ten energy and one shield point a second
        {100, 100, 2, 100, 100},
        {0, -3, 1, 10, -2}, // a shield below zero regenerates as well
    };
    for (const Case& c : cases) {
        // Each pass has a craft of its own, gone before the next is made: two at the same spot
        // would touch and pay shield for it.
        Player craft(nullptr, Vector3(), Vector3(1, 0, 0));
        craft.energy = c.energy;
        craft.shield = c.shield;
        craft.update(c.dt);
        EXPECT_FLOAT_EQ(craft.energy, c.energyAfter) << c.energy << " after " << c.dt << " s";
        EXPECT_FLOAT_EQ(craft.shield, c.shieldAfter) << c.shield << " after " << c.dt << " s";
        EXPECT_FLOAT_EQ(craft.clock, c.dt);
    }
}

// The speed moves toward the throttle by 0.1 a call, with no regard to dt. How fast a craft speeds
// up therefore depends on how often update is called.
TEST(PlayerUpdate, SpeedStepsByATenthPerCallWhateverTheStep) {
    FlightWorld world;
    struct Case {
        float throttle, speed, dt;
        int calls;
        float expected;
        const char* what;
    } cases[] = {
        {10, 0, 0.016f, 1, 0.1f, "one call at a frame's step"},
        {10, 0, 5, 1, 0.1f, "one call of 5 s: still one tenth"},
        {10, 0, 0, 1, 0.1f, "a step of 0 still changes the speed"},
        {10, 0, 0.01f, 100, 10, "a hundred calls reach full throttle"},
        {10, 0, 0.01f, 150, 10, "and stay there"},
        {3, 2.95f, 0.01f, 1, 3, "the last step stops on the throttle"},
        {-10, 0, 0.01f, 1, -0.1f, "toward a reverse throttle"},
        {-3, -2.95f, 0.01f, 1, -3, "stopping on a reverse throttle"},
        {5, 5.0004f, 0.01f, 1, 5.0004f, "within the tolerance: left alone"},
        {0, 0.3f, 0.01f, 2, 0.1f, "slowing toward 0"},
    };
    // Slowing from 0.3 toward 0 goes 0.2, 0.1 in two calls. From 2.95 toward 3 a full step would
    // give 3.05, so it must stop at 3.
    for (const Case& c : cases) {
        Player craft(nullptr, Vector3(), Vector3(1, 0, 0));
        craft.throttle = c.throttle;
        craft.speed = c.speed;
        for (int i = 0; i < c.calls; ++i)
            craft.update(c.dt);
        // A hundred additions of 0.1f gather rounding, hence the tolerance. At 1e-4 it still tells
        // 5.0004 left alone from 5.0004 pulled to 5.
        EXPECT_NEAR(craft.speed, c.expected, 1e-4f) << c.what;
    }
    // The same last step once more, compared exactly, because the tolerance above would hide a
    // speed that ends just beside the throttle.
    Player exact(nullptr, Vector3(), Vector3(1, 0, 0));
    exact.throttle = 3;
    exact.speed = 2.95f;
    exact.update(0.01f);
    EXPECT_EQ(exact.speed, 3); // exactly, not 3.05 and not 2.99...
}

TEST(PlayerUpdate, MovesAlongForwardThenClearsThePush) {
    FlightWorld world;
    Player craft(nullptr, Vector3(1, 2, 3), Vector3(0, 0, -1));
    // Throttle and speed are set alike so that the speed does not step and the distances stay
    // round.
    craft.throttle = craft.speed = 4;
    craft.push = Vector3(0, 10, 0);
    craft.update(0.5f);
    EXPECT_TRUE(nearVector(craft.position, Vector3(1, 7, 1))); // 2 along -z, 5 up from the push
    EXPECT_EQ(craft.push, Vector3());
    craft.update(0.5f);
    EXPECT_TRUE(nearVector(craft.position, Vector3(1, 7, -1))); // the push acted once
}

TEST(PlayerUpdate, StepOfZeroKeepsPositionAndClockButStillScans) {
    FlightWorld world;
    TestGeometry rock(1);
    auto rockAhead = asteroid(rock, Vector3(1, 0, 0));
    Player craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0)); // overlapping: 1 < 1 + 0.6
    craft.throttle = craft.speed = 5;
    craft.clock = 2;
    craft.update(0);
    EXPECT_EQ(craft.position, Vector3(0, 0, 0));
    EXPECT_EQ(craft.clock, 2);
    // Exactly 95: the contact costs 5, and a step of 0 brings no regeneration.
    EXPECT_EQ(craft.shield, 95); // the scan ran and found the asteroid
}

// The spheres of 1 and 0.6 touch below a distance of 1.6, so every start here is in contact. What
// the craft does then depends on whether it was moving toward the obstacle.
TEST(PlayerCollision, AwayGoesOnTowardBouncesBack) {
    FlightWorld world;
    TestGeometry rock(1);
    auto rockAtOrigin = asteroid(rock, Vector3(0, 0, 0));
    struct Case {
        const char* what;
        Vector3 start, facing;
        float throttle;
        Vector3 position, push;
        float speed;
        Vector3 hitVec; // the obstacle's centre seen from where the step took the craft
    } cases[] = {
        // clang-format off
        {"moving away: goes on",
         {1.2f, 0, 0}, {1, 0, 0}, 5, {1.25f, 0, 0}, {0, 0, 0}, 5, {-1.25f, 0, 0}},
        {"moving toward: put back, reversed, pushed away",
         {1.5f, 0, 0}, {-1, 0, 0}, 5, {1.5f, 0, 0}, {5, 0, 0}, -5, {-1.45f, 0, 0}},
        {"backing into it: the push of a reverse throttle points at the obstacle",
         {1.5f, 0, 0}, {1, 0, 0}, -5, {1.5f, 0, 0}, {-5, 0, 0}, 5, {-1.45f, 0, 0}},
        {"on another axis",
         {0, 0, 1.5f}, {0, 0, -1}, 2, {0, 0, 1.5f}, {0, 0, 2}, -2, {0, 0, -1.48f}},
        // clang-format on
    };
    // The push is the direction from the obstacle to the craft times the signed speed before the
    // bounce. At x = 1.5 that is +x: a speed of 5 gives (5, 0, 0), and -5 gives (-5, 0, 0), toward
    // the rock.
    for (const Case& c : cases) {
        Player craft(nullptr, c.start, c.facing);
        // With throttle and speed equal, one step of 0.01 s moves the craft by exactly speed ×
        // 0.01: 1.2 becomes 1.25, and 1.5 becomes 1.45.
        craft.throttle = craft.speed = c.throttle;
        craft.update(0.01f);
        EXPECT_TRUE(nearVector(craft.position, c.position)) << c.what;
        EXPECT_TRUE(nearVector(craft.push, c.push)) << c.what;
        EXPECT_FLOAT_EQ(craft.speed, c.speed) << c.what;
        // Regeneration comes before the contact: it is capped at 100 and then 5 is taken. The
        // other way round would leave 95.01.
        EXPECT_FLOAT_EQ(craft.shield, 95) << c.what; // full before the contact took 5
        ASSERT_NE(craft.shieldVolume(), nullptr);
        // hitVec is measured before the craft is put back, hence -1.45 although the craft ends at
        // 1.5.
        EXPECT_TRUE(nearVector(craft.shieldVolume()->hitVec, c.hitVec)) << c.what;
        EXPECT_FLOAT_EQ(craft.shieldVolume()->hitTime, 0.01f) << "the clock after the step";
    }
}

TEST(PlayerCollision, BouncePushActsInTheNextStepOnly) {
    FlightWorld world;
    TestGeometry rock(1);
    auto rockAtOrigin = asteroid(rock, Vector3(0, 0, 0));
    Player craft(nullptr, Vector3(1.5f, 0, 0), Vector3(-1, 0, 0));
    craft.throttle = craft.speed = 5;
    craft.update(0.01f); // bounce: speed -5, push (5, 0, 0)
    craft.update(0.01f); // speed -4.9 backs off 0.049, the push adds 0.05
    // The nose points along -x, so a negative speed moves the craft toward +x: 1.5 + 0.049 + 0.05
    // = 1.599.
    EXPECT_TRUE(nearVector(craft.position, Vector3(1.599f, 0, 0)));
    EXPECT_FLOAT_EQ(craft.speed, -4.9f);
    EXPECT_EQ(craft.push, Vector3()); // still touching, but moving away: no new push
    // 1.599 is still inside 1.6, so a second contact is paid: 95 + 0.01 regenerated - 5 = 90.01. A
    // contact costs shield even when it causes no bounce.
    EXPECT_FLOAT_EQ(craft.shield, 90.01f);
    craft.update(0.01f); // 1.599 - (-4.8 * 0.01) = 1.647: clear of the asteroid
    EXPECT_FLOAT_EQ(craft.shield, 90.02f);
}

// A craft dies only when its shield falls below zero. Exactly 0 is survived: 5 - 5 = 0 lives, 3 -
// 5 = -2 does not.
TEST(PlayerCollision, ContactBelowZeroShieldKills) {
    FlightWorld world;
    TestGeometry rock(1);
    auto rockAtOrigin = asteroid(rock, Vector3(0, 0, 0));
    struct Case {
        float shield, after;
        bool alive;
    } cases[] = {{3, -2, false}, {5, 0, true}, {5.5f, 0.5f, true}};
    for (const Case& c : cases) {
        // One away from the rock's centre, well inside the 1.6 at which the two touch.
        Player craft(nullptr, Vector3(1, 0, 0), Vector3(1, 0, 0));
        craft.shield = c.shield;
        craft.update(0); // no regeneration in a step of 0
        EXPECT_FLOAT_EQ(craft.shield, c.after) << c.shield;
        EXPECT_EQ(craft.alive, c.alive) << c.shield;
    }
}

TEST(PlayerCollision, OnlyTheFirstOverlapInListOrderCounts) {
    FlightWorld world;
    TestGeometry rock(1);
    // The craft at the origin flies +x and touches both: the one ahead would bounce it, the
    // one behind would not. Whichever joined the list first decides.
    for (bool aheadFirst : {true, false}) {
        // The rocks live for one pass, so the next pass builds the object list afresh in the other
        // order.
        std::vector<std::unique_ptr<Object3d>> rocks;
        const Vector3 ahead(1.2f, 0, 0), behind(-1.2f, 0, 0);
        rocks.push_back(asteroid(rock, aheadFirst ? ahead : behind));
        rocks.push_back(asteroid(rock, aheadFirst ? behind : ahead));
        Player craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
        craft.throttle = craft.speed = 10;
        // The step takes the craft to x = 0.1, which is 1.1 from the rock ahead and 1.3 from the
        // one behind. Both are within 1.6.
        craft.update(0.01f);
        EXPECT_FLOAT_EQ(craft.shield, 95) << "one contact paid, not two";
        EXPECT_TRUE(nearVector(craft.shieldVolume()->hitVec,
                               aheadFirst ? Vector3(1.1f, 0, 0) : Vector3(-1.3f, 0, 0)))
            << "lit toward the one handled";
        // Handling the rock ahead puts the craft back at the origin and reverses it.
        if (aheadFirst) {
            EXPECT_EQ(craft.position, Vector3(0, 0, 0));
            EXPECT_FLOAT_EQ(craft.speed, -10);
            EXPECT_TRUE(nearVector(craft.push, Vector3(-10, 0, 0)));
        } else {
            // Handling the rock behind leaves the step standing, since the craft is moving away
            // from it, and the rock ahead is not looked at.
            EXPECT_TRUE(nearVector(craft.position, Vector3(0.1f, 0, 0)));
            EXPECT_FLOAT_EQ(craft.speed, 10);
        }
    }
}

TEST(PlayerCollision, CraftOnTheObstaclesCentreGetsNoPushAndStaysFinite) {
    FlightWorld world;
    TestGeometry rock(1);
    auto rockAt = asteroid(rock, Vector3(2, 3, 4));
    Player craft(nullptr, Vector3(2, 3, 4), Vector3(1, 0, 0));
    craft.throttle = 5; // speed 0.1 after the step, but a step of 0 moves nothing
    // Craft and rock share one centre, so there is no direction to push along. Dividing by that
    // zero distance would give NaN.
    craft.update(0);
    EXPECT_EQ(craft.push, Vector3());
    EXPECT_EQ(craft.position, Vector3(2, 3, 4));
    // A NaN would stay in the position from step to step, so twenty steps, now with real movement,
    // would bring it out.
    for (int i = 0; i < 20; ++i)
        craft.update(0.05f);
    EXPECT_TRUE(std::isfinite(craft.position.x) && std::isfinite(craft.position.y) &&
                std::isfinite(craft.position.z))
        << craft.position;
    EXPECT_TRUE(std::isfinite(craft.speed));
}

TEST(PlayerCollision, OtherCraftAreObstaclesAndObjectsWithoutVolumeAreNot) {
    FlightWorld world;
    // It sits in the same place as the craft, and the scan has to pass over it without using a
    // volume it does not have.
    Object3d ghost(nullptr, Vector3(0, 0, 0)); // no shape, no volume
    Player other(nullptr, Vector3(1, 0, 0), Vector3(1, 0, 0));
    Player craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    // The craft is in the object list itself, so the scan also has to leave out its own sphere. A
    // craft alone in the world keeps its full shield.
    craft.update(0);
    EXPECT_EQ(craft.shield, 95); // the other craft's 0.6 sphere, 1 away: 1 < 1.2
}

TEST(PlayerDeath, DeadCraftStandsStillAndCannotFire) {
    FlightWorld world;
    Player craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    craft.primary = new Weapon(&craft, Vector3(), Vector3(), 1);
    craft.throttle = craft.speed = 5;
    // Values below full, so that any regeneration would show.
    craft.energy = 50;
    craft.shield = 40;
    craft.clock = 3;
    craft.die();
    // A live craft would come out of this step at x = 5 with energy 60, shield 41 and clock 4.
    // Nothing may change after die().
    craft.update(1);
    EXPECT_EQ(craft.position, Vector3(0, 0, 0));
    EXPECT_EQ(craft.clock, 3);
    EXPECT_EQ(craft.energy, 50);
    EXPECT_EQ(craft.shield, 40);
    // Called directly, without update, so firing has to check for itself that the craft is alive.
    craft.firePrimary();
    EXPECT_EQ(craft.energy, 50) << "a wreck pays nothing and fires nothing";
    EXPECT_TRUE(gProjectiles.empty());
    EXPECT_FALSE(craft.alive);
}

// A wreck is out of the way: a live craft flying through its spot neither bounces nor pays.
TEST(PlayerDeath, ALiveCraftFliesThroughAWreck) {
    FlightWorld world;
    Player wreck(nullptr, Vector3(1, 0, 0), Vector3(1, 0, 0));
    Player craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    wreck.die();
    craft.throttle = craft.speed = 5;
    // The craft ends at x = 0.5, only 0.5 from the wreck. Two live craft touch below 1.2, so this
    // would be a contact.
    craft.update(0.1f);
    EXPECT_FLOAT_EQ(craft.shield, 100);
    EXPECT_FLOAT_EQ(craft.position.x, 0.5f);
    EXPECT_FLOAT_EQ(craft.speed, 5);
}

TEST(PlayerTurns, PositiveAnglesFollowTheRightHandRule) {
    FlightWorld world;
    // Each turn goes round one of the craft's own axes: yaw round up, pitch round right, roll
    // round forward. Each leaves its own axis unchanged.
    const float a = 0.1f, c = std::cos(a), s = std::sin(a);
    struct Case {
        void (Player::*turn)(float);
        Vector3 forward, up, right;
        const char* what;
    } cases[] = {
        {&Player::yaw, {c, 0, -s}, {0, 1, 0}, {s, 0, c}, "yaw swings the nose toward -z"},
        {&Player::pitch, {c, s, 0}, {-s, c, 0}, {0, 0, 1}, "pitch lifts the nose toward +y"},
        {&Player::roll, {1, 0, 0}, {0, c, s}, {0, -s, c}, "roll lowers the right side"},
    };
    // A fresh craft for each turn, so the angles do not add up and the expected axes are those of
    // one turn alone.
    for (const Case& k : cases) {
        Player craft(nullptr, Vector3(), Vector3(1, 0, 0));
        (craft.*k.turn)(a);
        EXPECT_TRUE(nearVector(craft.forward, k.forward)) << k.what;
        EXPECT_TRUE(nearVector(craft.up, k.up)) << k.what;
        EXPECT_TRUE(nearVector(craft.right, k.right)) << k.what;
    }
}

TEST(PlayerTurns, OrientationFollowsTheAxesThroughAnySequence) {
    FlightWorld world;
    // Turns compose in world space after the attitude: the quaternion must keep turning the
    // mesh's own axes onto forward, up and right whatever the sequence.
    Player craft(nullptr, Vector3(), Vector3(1, 0, 0));
    // Each row is yaw, pitch and roll in radians. The first three rows turn round one axis each
    // and the last round all three, and the attitude carries over from row to row.
    const float turns[][3] = {{0.3f, 0, 0}, {0, 0.5f, 0}, {0, 0, -0.7f}, {-1.1f, 0.2f, 0.9f}};
    for (const auto& t : turns) {
        craft.yaw(t[0]);
        craft.pitch(t[1]);
        craft.roll(t[2]);
        // The mesh has its nose along +x, its top along +y and its right side along +z. If the
        // quaternion and the axes drifted apart, the craft would be drawn facing another way than
        // it flies.
        EXPECT_TRUE(nearVector(rotated(craft.orientation, Vector3(1, 0, 0)), craft.forward, 1e-4f));
        EXPECT_TRUE(nearVector(rotated(craft.orientation, Vector3(0, 1, 0)), craft.up, 1e-4f));
        EXPECT_TRUE(nearVector(rotated(craft.orientation, Vector3(0, 0, 1)), craft.right, 1e-4f));
        // The axes must stay of unit length: movement goes along forward, so a longer one would
        // make the craft faster.
        for (const Vector3& axis : {craft.forward, craft.up, craft.right})
            EXPECT_NEAR(length(axis), 1, 1e-6f);
    }
}

TEST(PlayerTurns, ATurnAndItsOppositeRestoreTheAttitude) {
    FlightWorld world;
    for (void (Player::*turn)(float) : {&Player::yaw, &Player::pitch, &Player::roll}) {
        Player craft(nullptr, Vector3(), Vector3(1, 0, 0));
        // From a level start some faults would not show, because the craft's axes and the world's
        // still coincide there.
        craft.pitch(0.4f); // start from a tilted attitude
        // Copies taken after the tilt and before the turns, to compare with at the end.
        const Vector3 forward = craft.forward, up = craft.up, right = craft.right;
        const Quaternion orientation = craft.orientation;
        (craft.*turn)(0.8f);
        (craft.*turn)(-0.8f);
        EXPECT_TRUE(nearVector(craft.forward, forward));
        EXPECT_TRUE(nearVector(craft.up, up));
        EXPECT_TRUE(nearVector(craft.right, right));
        EXPECT_TRUE(sameRotation(craft.orientation, orientation));
    }
}

TEST(PlayerTurns, MountsTurnWithTheHull) {
    FlightWorld world;
    Player craft(nullptr, Vector3(), Vector3(1, 0, 0));
    // Mounts are offsets from the craft's centre along the world's axes. Facing +x these match the
    // craft's own: 0.5 ahead, 0.1 below, 0.2 to the right or left.
    craft.primary = new Weapon(&craft, Vector3(0.5f, -0.1f, 0.2f), Vector3(0.5f, -0.1f, -0.2f), 1);
    craft.secondary = new Weapon(&craft, Vector3(0.5f, -0.1f, 0.2f), Vector3(0, 0, 0), 2);
    craft.yaw(1.5707964f); // a quarter turn to the left: +x goes to -z, +z to +x
    // Following the quarter turn, the 0.5 along +x becomes -0.5 in z and the 0.2 along +z becomes
    // 0.2 in x. The height does not change.
    EXPECT_TRUE(nearVector(craft.primary->mountA, Vector3(0.2f, -0.1f, -0.5f)));
    EXPECT_TRUE(nearVector(craft.primary->mountB, Vector3(-0.2f, -0.1f, -0.5f)));
    EXPECT_TRUE(nearVector(craft.secondary->mountA, Vector3(0.2f, -0.1f, -0.5f)));
    // A mount at the centre has nothing to turn and stays at zero.
    EXPECT_TRUE(nearVector(craft.secondary->mountB, Vector3(0, 0, 0)));
    craft.roll(0.3f);
    craft.pitch(-0.6f);
    // Still fixed on the hull: the same mount seen in the craft's own axes.
    const Vector3 m = craft.primary->mountA;
    // The dot products with the craft's axes give back the 0.5, -0.1 and 0.2 of the construction,
    // whatever the attitude.
    EXPECT_NEAR(dot(m, craft.forward), 0.5f, 1e-5f);
    EXPECT_NEAR(dot(m, craft.up), -0.1f, 1e-5f);
    EXPECT_NEAR(dot(m, craft.right), 0.2f, 1e-5f);
}

TEST(PlayerTurns, ACraftWithoutWeaponsStillTurns) {
    FlightWorld world;
    Player craft(nullptr, Vector3(), Vector3(1, 0, 0));
    // The mount equals the right axis at the start, so it must go on equalling it through every
    // turn. The null primary has to be skipped without also skipping the secondary.
    craft.secondary = new Weapon(&craft, Vector3(0, 0, 1), Vector3(0, 0, 1), 0); // no primary
    craft.yaw(1.5707964f);
    craft.pitch(0.2f);
    craft.roll(0.2f);
    EXPECT_TRUE(nearVector(craft.secondary->mountA, craft.right));
    // With neither weapon fitted, the turn must still reach the axes.
    Player bare(nullptr, Vector3(), Vector3(1, 0, 0));
    bare.yaw(1.5707964f);
    EXPECT_TRUE(nearVector(bare.forward, Vector3(0, 0, -1)));
}
