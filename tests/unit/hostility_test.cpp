// SPDX-License-Identifier: MIT
// hostility_test.cpp -- who may choose whom as a target, under each rule, and the rule by default
#include "flight/Player.h"
#include "flight/hostility.h"
#include "scene/Object3d.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/TestGeometry.h"

#include <gtest/gtest.h>

namespace {

// Tests targeting at two levels: the rule functions called directly over a table of teams, then
// mayTarget with whatever rule is in force. The table pairs equal teams with both values of same,
// so identity and team are checked apart from each other.
struct HostilityCase {
    const char* rule;
    HostilityRule hostile;
    int teamA, teamB;
    bool same; // b is a itself
    bool expected;
};

TEST(Hostility, RulesTellFoeFromFriendAndNeverPickTheCraftItself) {
    FlightWorld flight;
    TestGeometry shape{0.5f};
    Player a(&shape, {0, 0, 0}, {1, 0, 0});
    Player b(&shape, {10, 0, 0}, {1, 0, 0});
    const HostilityCase cases[] = {
        {"differentTeams", differentTeams, 0, 1, false, true},
        {"differentTeams", differentTeams, 2, 2, false, false},
        {"differentTeams", differentTeams, 3, 3, true, false},
        {"everyOther", everyOther, 1, 1, false, true},
        {"everyOther", everyOther, 0, 3, false, true},
        {"everyOther", everyOther, 2, 2, true, false},
    };
    for (const HostilityCase& c : cases) {
        a.team = c.teamA;
        b.team = c.teamB;
        // For an itself case a is passed twice, and the team given to b plays no part.
        const Player& other = c.same ? a : b;
        EXPECT_EQ(c.hostile(a, other), c.expected)
            << c.rule << " teams " << c.teamA << "/" << c.teamB << (c.same ? " (itself)" : "");
    }
}

// No rule is set here, so mayTarget answers by the default; between the two checks only b's team
// changes.
TEST(Hostility, CraftsOfOneTeamAreFriendsUntilAMatchSaysOtherwise) {
    FlightWorld flight;
    TestGeometry shape{0.5f};
    Player a(&shape, {0, 0, 0}, {1, 0, 0});
    Player b(&shape, {10, 0, 0}, {1, 0, 0});
    a.team = b.team = 1;
    EXPECT_FALSE(mayTarget(a, b));
    b.team = 2;
    EXPECT_TRUE(mayTarget(a, b));
}

} // namespace
