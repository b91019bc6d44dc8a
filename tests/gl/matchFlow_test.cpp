// SPDX-License-Identifier: MIT
// matchFlow_test.cpp -- a match in the game's real world: it starts with the rivals, stops the
// world at its end, Enter plays another, M goes back to the menu as after start-up
#include "flight/LocalPlayer.h"
#include "flight/Rival.h"
#include "flight/hostility.h"
#include "flight/projectileList.h"
#include "match/Match.h"
#include "shell/matchFlow.h"
#include "match/matchPlay.h"
#include "match/results.h"
#include "menu/MenuItem.h"
#include "menu/menuFocus.h"
#include "menu/preflightMenu.h"
#include "shell/frameLoop.h"
#include "events/gameEvents.h"
#include "shell/globals.h"
#include "match/rivals.h"
#include "match/wrecks.h"
#include "tests/support/EglContext.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/TempDir.h"
#include "tests/support/gameWorld.h"
#include "tests/support/screenImage.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

class MatchFlowTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl_.ok());
        ASSERT_TRUE(enterGameFolder()) << "the build generates the game's data";
        ASSERT_TRUE(files_.ok());
        setenv("XDG_DATA_HOME", files_.path("data").c_str(), 1); // the records
        setenv("XDG_STATE_HOME", files_.path("state").c_str(), 1);
        setenv("SKARVION_TIME_LIMIT", "10", 1);
        buildGameWorld(kWidth, kHeight, "11");
        initMatch(); // as the game: before the rivals
        initMatchFlow();
        initRivals();
    }
    void TearDown() override {
        clearProjectiles();
        freeAllWrecks();
        clearRivals();
        clearMatch();
        takeDownGameWorld();
        unsetenv("SKARVION_TIME_LIMIT");
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_STATE_HOME");
    }
    FlightWorld flight_;
    EglContext gl_{kWidth, kHeight};
    TempDir files_;
};

void fly(float seconds) {
    for (float t = 0; t < seconds && !matchOver(); t += 1.0f / 60)
        updateWorld(1.0f / 60);
}

} // namespace

TEST_F(MatchFlowTest, AFlightWithRivalsIsAMatchThatEndsStandsAndComesBack) {
    gSelectedRivals = 4;
    gSelectedMode = MatchMode::Teams;
    gSelectedLimit = 3; // the time limit: 10 seconds here
    menuClick(gRivalsItems[2]->left + 5, gRivalsItems[2]->bottom + 5); // highlights 4 Rivals
    gOkItem->choose();
    ASSERT_TRUE(matchInPlay());
    EXPECT_EQ(gHostility, differentTeams);
    ASSERT_EQ(liveRivals().size(), 4u);
    int wingmen = 0;
    for (const Rival* rival : liveRivals())
        wingmen += rival->team == gSelectedTeam;
    EXPECT_EQ(wingmen, 1) << "four rivals: one wingman and one of each other team";
    ASSERT_EQ(currentMatch().entrants().size(), 5u);

    updateWorld(5); // the first step measures the menu's time: not the match's
    EXPECT_FLOAT_EQ(currentMatch().secondsLeft(), 10);
    fly(11);
    ASSERT_TRUE(matchOver());
    const ResultsSheet& sheet = matchResults();
    EXPECT_EQ(sheet.rows.size(), 6u) << "the heading and a row for every craft";
    EXPECT_GE(sheet.playerRow, 1);
    EXPECT_FALSE(sheet.best.empty());
    EXPECT_NE(sheet.record.find("Teams"), std::string::npos) << sheet.record;

    drawFrame(); // the results over the scene
    glFinish();
    const ScreenImage shown = readScreen(kWidth, kHeight);
    const Ink yellow = findInk(shown, kWidth / 2 - 380, 100, kWidth / 2 + 380, kHeight - 100,
                               [](const Rgba& c) { return c.r > 200 && c.g > 180 && c.b < 90; });
    EXPECT_GT(yellow.count, 100) << "the title and the player's row in yellow";

    // Enter: another match with the same choices.
    ASSERT_GT(gLocalPlayer->clock, 0);
    EXPECT_TRUE(matchKeyTyped(13));
    EXPECT_TRUE(matchInPlay());
    EXPECT_EQ(gLocalPlayer->clock, 0) << "a new craft (its address may be the old one's)";
    EXPECT_EQ(liveRivals().size(), 4u);
    EXPECT_TRUE(gLocalPlayer->alive);
    fly(12);
    ASSERT_TRUE(matchOver());

    // M: the menu, the world as after start-up, the choices still highlighted.
    EXPECT_TRUE(matchKeyTyped('m'));
    EXPECT_TRUE(gInMenu);
    EXPECT_FALSE(matchInPlay() || matchOver());
    EXPECT_TRUE(liveRivals().empty());
    EXPECT_TRUE(gProjectiles.empty());
    EXPECT_EQ(wreckCount(), 0);
    ASSERT_NE(gLocalPlayer, nullptr);
    EXPECT_EQ(gLocalPlayer->position, Vector3(-60, 0, 0));
    EXPECT_EQ(gLocalPlayer->primary, nullptr) << "the preview craft is unarmed";
    EXPECT_EQ(gObjectList.size(), 442u) << "the preview craft and the 441 rocks";
    EXPECT_TRUE(gRivalsItems[2]->selected);
    EXPECT_EQ(focusedMenuItem(), nullptr);
    EXPECT_FALSE(matchKeyTyped(13)) << "Enter in the menu is the menu's";

    // A new choice and OK: a match again, free for all this time.
    menuClick(gModeItems[0]->left + 5, gModeItems[0]->bottom + 5);
    EXPECT_TRUE(menuKeyTyped(13));
    EXPECT_TRUE(matchInPlay());
    EXPECT_EQ(currentMatch().mode(), MatchMode::FreeForAll);
    EXPECT_EQ(gHostility, everyOther);
}

TEST_F(MatchFlowTest, NoRivalsIsNoMatch) {
    gSelectedRivals = 0;
    gOkItem->choose();
    EXPECT_FALSE(matchInPlay() || matchOver());
    fly(1);
    EXPECT_FALSE(matchKeyTyped('m')) << "M is no key of the design's flight";
    EXPECT_FALSE(gInMenu);
}
