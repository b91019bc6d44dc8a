// SPDX-License-Identifier: MIT
// lineOfFire_test.cpp -- allies hold fire while one of them is on the path of the shots
#include "flight/Player.h"
#include "flight/hostility.h"
#include "flight/lineOfFire.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/TestGeometry.h"

#include <gtest/gtest.h>

namespace {

// Places one other craft around a shooter at the origin, firing along +x with a reach of 20, and
// asks whether the fire is held. Position, team, life and the global hostility rule vary from row
// to row.
TEST(LineOfFire, AnAllyOnThePathWithinReachHoldsTheFire) {
    FlightWorld flight;
    TestGeometry shape{0.5f};
    Player shooter(&shape, {0, 0, 0}, {1, 0, 0});
    Player other(&shape, {10, 0, 0}, {1, 0, 0});
    shooter.team = 1;
    struct Case {
        const char* what;
        // The rows put the sideways edge between 1.1 and 1.3, and the far edge between 20.9 and
        // 22.
        Vector3 at;
        int team;
        bool alive;
        HostilityRule rule;
        bool held;
    } cases[] = {
        {"an ally straight ahead", {10, 0, 0}, 1, true, differentTeams, true},
        {"an ally just off the line", {10, 1.1f, 0}, 1, true, differentTeams, true},
        {"an ally well off the line", {10, 1.3f, 0}, 1, true, differentTeams, false},
        {"an ally beyond the reach", {22, 0, 0}, 1, true, differentTeams, false},
        {"an ally at the reach's end, shield over it",
         {20.9f, 0, 0},
         1,
         true,
         differentTeams,
         true},
        {"an ally behind", {-5, 0, 0}, 1, true, differentTeams, false},
        {"an ally alongside the muzzles", {0.5f, 0.5f, 0}, 1, true, differentTeams, true},
        {"a foe ahead is the target, not an ally", {10, 0, 0}, 2, true, differentTeams, false},
        {"a dead ally is no longer there", {10, 0, 0}, 1, false, differentTeams, false},
        {"free for all has no allies", {10, 0, 0}, 1, true, everyOther, false},
    };
    for (const Case& c : cases) {
        other.position = c.at;
        other.team = c.team;
        other.alive = c.alive;
        gHostility = c.rule;
        // The list also holds the shooter and a null. Counting the shooter as its own ally would
        // hold the fire in the rows that expect none.
        EXPECT_EQ(allyInLineOfFire(shooter, {1, 0, 0}, 20, {&shooter, &other, nullptr}), c.held)
            << c.what;
    }
    // The rule is global and the last row leaves everyOther in it.
    gHostility = differentTeams;
}

} // namespace
