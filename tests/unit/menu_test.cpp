// SPDX-License-Identifier: MIT
// menu_test.cpp -- the menu's layout, its inclusive hit tests and the column highlights
#include "flight/Skill.h"
#include "match/matchChoice.h"
#include "menu/MenuItem.h"
#include "menu/menuFit.h"
#include "menu/menuFocus.h"
#include "menu/preflightMenu.h"
#include "shell/globals.h"
#include "tests/support/menuItems.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drives the menu through its global columns and selection variables, by mouse positions and then
// by arrows and keys, and reads the result back from those globals and from the items' selected
// flags. Tests on MenuTest get a fresh menu of fixed size from SetUp; the MenuFit tests have no
// fixture, so they either call fitMenu alone or build and destroy the items themselves. Heights
// count upward from the window's bottom, so an item's top is the larger number and positions are
// written as kHeight minus a distance from the top.
constexpr int kHeight = 1024;

// Builds the choice columns as the menu lays them out for a window 1024 pixels high, without
// the font (the font needs GL and is tested with the drawing).
class MenuTest : public testing::Test {
  protected:
    void SetUp() override {
        gScreenHeight = kHeight;
        gScreenWidth = 1280;
        gSelectedTeam = gSelectedShip = gSelectedPrimary = gSelectedSecondary = 0;
        gSelectedRivals = 0;
        gSelectedMode = MatchMode::FreeForAll;
        gSelectedLimit = kDefaultMatchLimit;
        gSelectedSkill = Skill::Normal;
        // The size and the choices are globals that an earlier test may have changed, so they are
        // set before the build, which then starts from the same state for each test.
        buildMenuItems();
    }
    // The columns are globals holding raw pointers and outlive the fixture, so each build is
    // paired with one destroy.
    void TearDown() override { destroyMenuItems(); }

    // Returns the index of the highlighted item only if there is exactly one. No highlight or
    // several give -2, which matches no index, so a comparison with the expected choice also
    // checks that the highlight is unique.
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
    // The table below indexes as far as the last item of several columns, so a column of the wrong
    // length has to end the test here.
    ASSERT_EQ(gTeamItems.size(), 4u);
    ASSERT_EQ(gShipItems.size(), 3u);
    ASSERT_EQ(gPrimaryItems.size(), 5u);
    ASSERT_EQ(gSecondaryItems.size(), 5u);
    ASSERT_EQ(gRivalsItems.size(), 4u);
    ASSERT_NE(gOkItem, nullptr);
    // Row n of a column has its top at kHeight - 150 - 50 * n: the fifth secondary, n = 4, starts
    // at kHeight - 350. Columns are 150 wide with gaps of 50, so their left edges are 200 apart,
    // from 255 to 1055.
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
        // The string makes this a comparison of the text; two plain character pointers would be
        // compared by address.
        EXPECT_EQ(std::string(c.item->label), c.label);
        EXPECT_EQ(c.item->selected, c.selected) << c.label;
    }
}

TEST_F(MenuTest, ClicksHitInclusiveBoundsAndTheUpperItemOnASharedEdge) {
    // Red Team covers x 255 to 405 and y 824 to 874, both ends included, and Blue begins at 824
    // downwards. So y = 824 still picks Red, 823 picks Blue, and one pixel outside the column's
    // outer edges picks nothing.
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
        // Each case starts from Blue, so a hit on Red shows as 0 and a miss leaves 1 whatever the
        // case before it did.
        menuClick(300, kHeight - 225); // Blue Team
        ASSERT_EQ(gSelectedTeam, 1);
        menuClick(c.x, c.y);
        EXPECT_EQ(gSelectedTeam, c.team) << "click at (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(highlighted(gTeamItems), c.team) << "exactly one highlight";
    }
}

TEST_F(MenuTest, EachColumnKeepsItsOwnChoice) {
    // Two clicks in one column: the second must replace the first, in the variable and in the
    // highlight.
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
    // Ship 0 was highlighted at the start and secondary 1 by an earlier click, so both checks also
    // prove that the old highlight went out.
    EXPECT_TRUE(gShipItems[1]->selected && !gShipItems[0]->selected);
    EXPECT_TRUE(gSecondaryItems[4]->selected && !gSecondaryItems[1]->selected);
    EXPECT_TRUE(gPrimaryItems[1]->selected);
    EXPECT_EQ(gSelectedTeam, 1) << "other columns untouched";
    EXPECT_TRUE(gInMenu) << "no click reached OK";
}

TEST_F(MenuTest, TheRivalsColumnRecordsHowManyRivals) {
    // The variable takes the number of rivals and not the row: row 3 stores 8. Row 0 comes last
    // because 0 is also the start value, and only after another choice does it show that a click
    // stored it.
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

// Red is already chosen by SetUp. If a click toggled the highlight, the column would be left with
// none and highlighted would return -2.
TEST_F(MenuTest, ClickingTheHighlightedItemChangesNothing) {
    menuClick(300, kHeight - 175);
    EXPECT_EQ(gSelectedTeam, 0);
    EXPECT_EQ(highlighted(gTeamItems), 0);
}

namespace {

// Every item of the menu, column by column, OK last.
std::vector<MenuItem*> allItems() {
    std::vector<MenuItem*> items;
    // Generic because a column holds pointers to its own item type, such as TeamMenuItem; each
    // converts to MenuItem* on insertion. The list owns nothing and its pointers are good only
    // until destroyMenuItems.
    auto add = [&items](const auto& column) {
        items.insert(items.end(), column.begin(), column.end());
    };
    add(gTeamItems);
    add(gShipItems);
    add(gPrimaryItems);
    add(gSecondaryItems);
    add(gRivalsItems);
    add(gModeItems);
    add(gLimitItems);
    add(gSkillItems);
    items.push_back(gOkItem);
    return items;
}

} // namespace

TEST_F(MenuTest, TheMatchGroupsLieBelowTheRivalCountsWithinTheLayout) {
    ASSERT_EQ(gModeItems.size(), 2u);
    ASSERT_EQ(gLimitItems.size(), 4u);
    ASSERT_EQ(gSkillItems.size(), 3u);
    struct Case {
        const MenuItem* item;
        const char* label;
        bool selected;
    } cases[] = {
        {gModeItems[0], "Free for all", true}, {gModeItems[1], "Teams", false},
        {gLimitItems[0], "5 kills", false},    {gLimitItems[1], "10 kills", true},
        {gLimitItems[2], "20 kills", false},   {gLimitItems[3], "5 minutes", false},
        {gSkillItems[0], "Easy", false},       {gSkillItems[1], "Normal", true},
        {gSkillItems[2], "Hard", false},
    };
    // The cases run from top to bottom, and each item's bottom becomes the limit for the next
    // one's top. Equal values pass, since neighbours may share an edge. The lower limit, kHeight -
    // 750, is the bottom of OK.
    int above = kHeight - 350; // the last rival count's bottom
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.item->label), c.label);
        EXPECT_EQ(c.item->selected, c.selected) << c.label;
        EXPECT_EQ(c.item->left, 1055) << c.label;
        EXPECT_EQ(c.item->right, 1205) << c.label;
        EXPECT_LE(c.item->top, above) << c.label << " overlaps the item above it";
        EXPECT_GE(c.item->bottom, kHeight - 750) << c.label << " leaves the layout";
        above = c.item->bottom;
    }
}

TEST_F(MenuTest, TheMatchGroupsRecordTheirChoice) {
    // The y is read from the item, 5 above its bottom edge, so the click does not depend on where
    // the groups stand and keeps off an edge shared with the item below.
    menuClick(1100, gModeItems[1]->bottom + 5);
    menuClick(1100, gLimitItems[3]->bottom + 5);
    menuClick(1100, gSkillItems[2]->bottom + 5);
    EXPECT_EQ(gSelectedMode, MatchMode::Teams);
    // The limit is recorded as its row, 3 for "5 minutes", unlike the rivals, which are recorded
    // as a count.
    EXPECT_EQ(gSelectedLimit, 3);
    EXPECT_EQ(gSelectedSkill, Skill::Hard);
    EXPECT_TRUE(gModeItems[1]->selected && !gModeItems[0]->selected);
    EXPECT_TRUE(gSkillItems[2]->selected && !gSkillItems[1]->selected);
    EXPECT_EQ(gSelectedRivals, 0) << "the rival counts untouched";
}

// The layout needs 1205 by 750 pixels. The scale is the smaller of width / 1205 and height / 750,
// but at most 1; when it shrinks, shiftY is height - layoutTop * scale, which keeps the top edge
// at the window's top. For 1300x600 the height decides: 600 / 750 = 0.8 and 600 - 480 = 120. An
// empty window gives scale 1 and no shift.
TEST(MenuFit, TheLayoutStaysWhereItIsWhenItFitsAndShrinksFromTheTopLeftOtherwise) {
    struct Case {
        int width, height, layoutTop;
        float scale, shiftY;
    } cases[] = {
        {1280, 1024, 1024, 1, 0},
        {1205, 750, 750, 1, 0},
        {1920, 1080, 1024, 1, 0}, // a larger window after a resize: nothing moves
        {1024, 768, 768, 1024.0f / 1205, 768 - 768 * 1024.0f / 1205},
        {800, 600, 600, 800.0f / 1205, 600 - 600 * 800.0f / 1205},
        {1300, 600, 600, 0.8f, 600 - 600 * 0.8f},                   // too low: the height decides
        {1280, 700, 1024, 700.0f / 750, 700 - 1024 * 700.0f / 750}, // smaller than as built
        {0, 0, 1024, 1, 0},
    };
    for (const Case& c : cases) {
        const MenuFit fit = fitMenu(c.width, c.height, c.layoutTop);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.width << "x" << c.height;
        // The shift is a difference of products in the hundreds, so rounding may change its last
        // digits.
        EXPECT_NEAR(fit.shiftY, c.shiftY, 1e-3) << c.width << "x" << c.height;
        EXPECT_EQ(fit.shiftX, 0);
    }
}

TEST(MenuFit, EveryItemIsInsideTheWindowAndTakesClicksInItsScaledRectangle) {
    const struct {
        int width, height;
    } windows[] = {{800, 600}, {1024, 768}, {1205, 750}, {1280, 1024}};
    for (const auto& window : windows) {
        gScreenWidth = window.width;
        gScreenHeight = window.height;
        buildMenuItems();
        // The items were just built for this height, so the layout's top equals the window's
        // height.
        const MenuFit fit = fitMenu(window.width, window.height, window.height);
        const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
        for (MenuItem* item : allItems()) {
            // This maps the item from layout to window pixels. menuClick gets window pixels, so it
            // has to undo the same fit to find the item.
            const float left = item->left * fit.scale + fit.shiftX;
            const float right = item->right * fit.scale + fit.shiftX;
            const float top = item->top * fit.scale + fit.shiftY;
            const float bottom = item->bottom * fit.scale + fit.shiftY;
            EXPECT_GE(left, 0) << item->label << " at " << size;
            EXPECT_LE(right, window.width) << item->label << " at " << size;
            EXPECT_GE(bottom, 0) << item->label << " at " << size;
            EXPECT_LE(top, window.height) << item->label << " at " << size;
            if (item == gOkItem)
                continue;           // OK starts a flight: the GL tests click it
            item->selected = false; // the click must highlight it again
            // At 800x600 the scale is about 0.664 and shiftY about 201.7: Red Team spans x 169.3
            // to 268.9 and y 467.2 to 500.4, so the click goes to (219, 484).
            const int x = int(std::lround((left + right) / 2)),
                      y = int(std::lround((top + bottom) / 2));
            menuClick(x, y);
            EXPECT_TRUE(item->selected)
                << "a click at the centre of " << item->label << " at " << size;
            // Left of every column lies a gap (or the window's margin): nothing takes a click
            // there, so the item stays the chosen one of its column.
            menuClick(int(left) - 8, y);
            // The gaps of 50 are still about 33 pixels wide at the smallest scale used here, so 8
            // pixels to the left cannot reach the neighbouring column.
            EXPECT_TRUE(item->selected) << "a click left of " << item->label << " at " << size;
        }
        destroyMenuItems();
    }
    // No fixture restores the size for this test, so the usual one is put back by hand.
    gScreenWidth = 1280;
    gScreenHeight = kHeight;
}

// After the first arrow, Left and Right change the column and keep the row, or take the last row
// of a shorter column. Movement stops at the outer columns and the top row, and Down from a
// column's last item leads to OK, where Left has no effect.
TEST_F(MenuTest, TheArrowsMoveTheFocusAndSpaceChooses) {
    using A = MenuArrow;
    struct Case {
        std::vector<MenuArrow> arrows;
        const char* focused;
    } cases[] = {
        {{A::Down}, "Red Team"}, // the first arrow shows the focus on the highlighted team
        {{A::Down, A::Down, A::Down}, "Green Team"},
        {{A::Down, A::Up, A::Up}, "Red Team"},
        {{A::Left, A::Right, A::Down, A::Right}, "Energy"},
        {{A::Down, A::Down, A::Down, A::Down, A::Right}, "X-Wing"}, // the column's last
        {{A::Right, A::Right, A::Right, A::Right, A::Right, A::Right}, "No Rivals"},
        {{A::Down, A::Down, A::Down, A::Down, A::Down}, "       OK"},
        {{A::Down, A::Down, A::Down, A::Down, A::Down, A::Down, A::Left}, "       OK"},
        {{A::Down, A::Down, A::Down, A::Down, A::Down, A::Up}, "White Team"},
    };
    for (const Case& c : cases) {
        // Without this the focus left by the previous case would make the first arrow move instead
        // of only showing it.
        clearMenuFocus();
        EXPECT_EQ(focusedMenuItem(), nullptr);
        for (MenuArrow arrow : c.arrows)
            moveMenuFocus(arrow);
        ASSERT_NE(focusedMenuItem(), nullptr);
        EXPECT_EQ(std::string(focusedMenuItem()->label), c.focused);
    }
    clearMenuFocus();
    moveMenuFocus(A::Right); // Red Team
    for (int n = 0; n < 4; ++n)
        moveMenuFocus(A::Right); // the fifth column
    // The rivals, mode, limit and skill items form one column of 4 + 2 + 4 + 3 = 13, so 12 steps
    // lead from the first to the last, and 11 steps back up end on the second.
    for (int n = 0; n < 12; ++n)
        moveMenuFocus(A::Down); // to its last: Hard
    EXPECT_EQ(std::string(focusedMenuItem()->label), "Hard");
    EXPECT_TRUE(menuKeyTyped(' '));
    EXPECT_EQ(gSelectedSkill, Skill::Hard);
    for (int n = 0; n < 11; ++n)
        moveMenuFocus(A::Up);      // 2 Rivals
    EXPECT_TRUE(menuKeyTyped(13)); // Enter on a choice chooses it
    EXPECT_EQ(gSelectedRivals, 2);
    EXPECT_TRUE(gInMenu);
    // A key the menu has no use for is reported as not taken.
    EXPECT_FALSE(menuKeyTyped('w'));
    clearMenuFocus();
    EXPECT_TRUE(menuKeyTyped(' ')) << "Space with no focus is taken and does nothing";
    EXPECT_TRUE(gInMenu);
}
