// SPDX-License-Identifier: MIT
// menu_test.cpp -- the menu's layout, its inclusive hit tests and the column highlights
#include "menu/MenuItem.h"
#include "menu/preflightMenu.h"
#include "shell/globals.h"
#include "tests/support/menuItems.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kHeight = 1024;

// Builds the choice columns as the menu lays them out for a window 1024 pixels high, without
// the font (the font needs GL and is tested with the drawing).
class MenuTest : public testing::Test {
  protected:
    void SetUp() override {
        gScreenHeight = kHeight;
        gSelectedTeam = gSelectedShip = gSelectedPrimary = gSelectedSecondary = 0;
        gSelectedRivals = 0;
        buildMenuItems();
    }
    void TearDown() override { destroyMenuItems(); }

    static int highlighted(const std::vector<TeamMenuItem*>& column) {
        int found = -1, count = 0;
        for (const auto* item : column)
            if (item->selected)
                found = item->index, ++count;
        return count == 1 ? found : -2;
    }
};

} // namespace

TEST_F(MenuTest, LayoutFromTheTopOfTheWindow) {
    ASSERT_EQ(gTeamItems.size(), 4u);
    ASSERT_EQ(gShipItems.size(), 3u);
    ASSERT_EQ(gPrimaryItems.size(), 5u);
    ASSERT_EQ(gSecondaryItems.size(), 5u);
    ASSERT_EQ(gRivalsItems.size(), 4u);
    ASSERT_NE(gOkItem, nullptr);
    struct Case {
        const MenuItem* item;
        int top, bottom, left, right;
        const char* label;
        bool selected;
    } cases[] = {
        {gTeamItems[0], kHeight - 150, kHeight - 200, 255, 405, "Red Team", true},
        {gTeamItems[3], kHeight - 300, kHeight - 350, 255, 405, "White Team", false},
        {gShipItems[2], kHeight - 250, kHeight - 300, 455, 605, "X-Wing", false},
        {gPrimaryItems[0], kHeight - 150, kHeight - 200, 655, 805, "Plasma", true},
        {gSecondaryItems[4], kHeight - 350, kHeight - 400, 855, 1005, "Cool", false},
        {gRivalsItems[0], kHeight - 150, kHeight - 200, 1055, 1205, "No Rivals", true},
        {gRivalsItems[1], kHeight - 200, kHeight - 250, 1055, 1205, "2 Rivals", false},
        {gRivalsItems[2], kHeight - 250, kHeight - 300, 1055, 1205, "4 Rivals", false},
        {gRivalsItems[3], kHeight - 300, kHeight - 350, 1055, 1205, "8 Rivals", false},
        {gOkItem, kHeight - 700, kHeight - 750, 565, 715, "       OK", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->top, c.top) << c.label;
        EXPECT_EQ(c.item->bottom, c.bottom) << c.label;
        EXPECT_EQ(c.item->left, c.left) << c.label;
        EXPECT_EQ(c.item->right, c.right) << c.label;
        EXPECT_EQ(std::string(c.item->label), c.label);
        EXPECT_EQ(c.item->selected, c.selected) << c.label;
    }
}

TEST_F(MenuTest, ClicksHitInclusiveBoundsAndTheUpperItemOnASharedEdge) {
    struct Case {
        int x, y;
        int team; // expected gSelectedTeam after a click, from Blue (1)
    } cases[] = {
        {255, kHeight - 175, 0}, {405, kHeight - 175, 0}, {300, kHeight - 150, 0},
        {300, kHeight - 200, 0}, // shared edge of Red and Blue: the upper item takes it
        {300, kHeight - 201, 1}, {430, kHeight - 175, 1}, // the gap between columns
        {254, kHeight - 175, 1}, {300, kHeight - 149, 1}, {300, kHeight - 351, 1},
    };
    for (const Case& c : cases) {
        menuClick(300, kHeight - 225); // Blue Team
        ASSERT_EQ(gSelectedTeam, 1);
        menuClick(c.x, c.y);
        EXPECT_EQ(gSelectedTeam, c.team) << "click at (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(highlighted(gTeamItems), c.team) << "exactly one highlight";
    }
}

TEST_F(MenuTest, EachColumnKeepsItsOwnChoice) {
    menuClick(300, kHeight - 275); // Green Team
    menuClick(300, kHeight - 225); // Blue Team
    EXPECT_EQ(gSelectedTeam, 1);
    EXPECT_EQ(highlighted(gTeamItems), 1);
    menuClick(500, kHeight - 225); // Fighter
    menuClick(700, kHeight - 225); // primary Energy
    menuClick(900, kHeight - 225); // secondary Energy: the same label in both columns is fine
    menuClick(900, kHeight - 375); // secondary Cool
    EXPECT_EQ(gSelectedShip, 1);
    EXPECT_EQ(gSelectedPrimary, 1);
    EXPECT_EQ(gSelectedSecondary, 4);
    EXPECT_TRUE(gShipItems[1]->selected && !gShipItems[0]->selected);
    EXPECT_TRUE(gSecondaryItems[4]->selected && !gSecondaryItems[1]->selected);
    EXPECT_TRUE(gPrimaryItems[1]->selected);
    EXPECT_EQ(gSelectedTeam, 1) << "other columns untouched";
    EXPECT_TRUE(gInMenu) << "no click reached OK";
}

TEST_F(MenuTest, TheRivalsColumnRecordsHowManyRivals) {
    struct Case {
        int row, rivals;
    } cases[] = {{2, 4}, {1, 2}, {3, 8}, {0, 0}};
    for (const Case& c : cases) {
        menuClick(1100, kHeight - 175 - 50 * c.row);
        EXPECT_EQ(gSelectedRivals, c.rivals) << "row " << c.row;
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(gRivalsItems[row]->selected, row == c.row) << "row " << row;
    }
    EXPECT_EQ(gSelectedSecondary, 0) << "other columns untouched";
    EXPECT_TRUE(gInMenu);
}

TEST_F(MenuTest, ClickingTheHighlightedItemChangesNothing) {
    menuClick(300, kHeight - 175);
    EXPECT_EQ(gSelectedTeam, 0);
    EXPECT_EQ(highlighted(gTeamItems), 0);
}
