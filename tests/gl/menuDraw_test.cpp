// SPDX-License-Identifier: MIT
// menuDraw_test.cpp -- the menu as drawn over the game's real scene: at full size the design's
// menu with only the additions beside it, in smaller windows every item whole and lit in its
// scaled place; the keyboard's focus; Enter starts the flight
#include "flight/LocalPlayer.h"
#include "menu/MenuItem.h"
#include "menu/menuFit.h"
#include "menu/menuFocus.h"
#include "menu/preflightMenu.h"
#include "shell/frameLoop.h"
#include "shell/globals.h"
#include "tests/support/EglContext.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/gameWorld.h"
#include "tests/support/samePicture.h"
#include "tests/support/screenImage.h"
#include "view/windowOverlay.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<MenuItem*> designItems() {
    std::vector<MenuItem*> items;
    auto add = [&items](const auto& column) {
        items.insert(items.end(), column.begin(), column.end());
    };
    add(gTeamItems);
    add(gShipItems);
    add(gPrimaryItems);
    add(gSecondaryItems);
    add(gRivalsItems);
    items.push_back(gOkItem);
    return items;
}

std::vector<MenuItem*> everyItem() {
    std::vector<MenuItem*> items = designItems();
    auto add = [&items](const auto& column) {
        items.insert(items.end(), column.begin(), column.end());
    };
    add(gModeItems);
    add(gLimitItems);
    add(gSkillItems);
    return items;
}

// The frame with the design's menu alone: its items drawn over the same scene the way the
// design draws them, in its overlay, and nothing else.
ScreenImage designFrame(int width, int height) {
    gInMenu = false; // the scene, the crosshair and the HUD as in the menu, no menu
    drawFrame();
    gInMenu = true;
    beginWindowOverlay();
    for (MenuItem* item : designItems())
        item->draw();
    glColor3f(1, 1, 1);
    endWindowOverlay();
    glFinish();
    return readScreen(width, height);
}

ScreenImage menuFrame(int width, int height) {
    drawFrame();
    glFinish();
    return readScreen(width, height);
}

// The additions' places at full size (GL window rows, y up, for a window h high): the headings'
// band above the first row, the facts' lines between the columns and OK, the match's groups
// below the rival counts, and the corner's buttons: Settings, Join under it.
struct Zone {
    int left, bottom, right, top; // [left, right) x [bottom, top)
};
std::vector<Zone> additionZones(int h) {
    return {{255, h - 150, 1205, h - 120},
            {255, h - 505, 1055, h - 420},
            {1055, h - 712, 1206, h - 350},
            {16, h - 66, 137, h - 15},   // the settings' button in the window's corner
            {16, h - 126, 137, h - 75}}; // the Join screen's, under it
}

bool inZone(const std::vector<Zone>& zones, int x, int y) {
    for (const Zone& z : zones)
        if (x >= z.left && x < z.right && y >= z.bottom && y < z.top)
            return true;
    return false;
}

bool litBorder(const Rgba& c) {
    return c.r < 110 && c.g > 150 && c.b > 150;
}
bool plainBorder(const Rgba& c) {
    return c.r < 110 && c.g < 110 && c.b > 150;
}
bool redLabel(const Rgba& c) {
    return c.r > 150 && c.g < 110 && c.b < 110;
}
bool yellowFocus(const Rgba& c) {
    return c.r > 180 && c.g > 150 && c.b < 110;
}

class MenuDrawTest : public testing::TestWithParam<std::pair<int, int>> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl_.ok());
        ASSERT_TRUE(enterGameFolder()) << "the build generates the game's data";
        buildGameWorld(width(), height(), "7");
    }
    void TearDown() override { takeDownGameWorld(); }
    int width() const { return GetParam().first; }
    int height() const { return GetParam().second; }
    FlightWorld flight_;
    EglContext gl_{GetParam().first, GetParam().second};
};

class FullSizeMenuTest : public MenuDrawTest {};
class SmallWindowMenuTest : public MenuDrawTest {};

} // namespace

TEST_P(FullSizeMenuTest, NoRivalsIsTheDesignsMenuWithOnlyTheAdditionsBesideIt) {
    const ScreenImage design = designFrame(width(), height());
    const ScreenImage menu = menuFrame(width(), height());
    const std::vector<Zone> zones = additionZones(height());
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = kHudStripRows; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (!inZone(zones, x, y) && pixelsDiffer(design.at(x, y), menu.at(x, y)) &&
                differing++ == 0)
                firstX = x, firstY = y;
    EXPECT_EQ(differing, 0) << "first at (" << firstX << ", " << firstY << ")";
    // The additions are there: the headings, the facts and the groups draw something.
    for (const Zone& z : zones) {
        int changed = 0;
        for (int y = z.bottom; y < z.top; ++y)
            for (int x = z.left; x < z.right && x < width(); ++x)
                changed += pixelsDiffer(design.at(x, y), menu.at(x, y));
        EXPECT_GT(changed, 50) << "zone at (" << z.left << ", " << z.bottom << ")";
    }
}

// A choice that is not the player's (connected: the server's rivals and match) shows grey, border
// and label, and keeps its place; the chosen one among them pale grey, so the server's choice
// still reads.
TEST_P(FullSizeMenuTest, AChoiceNotOfferedIsGrey) {
    struct Case {
        bool selected;
        int least, most; // the grey's red, green and blue
    };
    for (const Case& c : {Case{false, 60, 140}, Case{true, 180, 230}}) {
        SCOPED_TRACE(c.selected ? "chosen" : "not chosen");
        MenuItem& item = *gRivalsItems[2];
        const bool wasSelected = item.selected;
        gInMenu = false; // the scene under it, without the menu
        drawFrame();
        gInMenu = true;
        item.enabled = false;
        item.selected = c.selected;
        beginWindowOverlay();
        item.draw();
        endWindowOverlay();
        glFinish();
        const ScreenImage image = readScreen(width(), height());
        item.enabled = true;
        item.selected = wasSelected;
        auto grey = [&c](const Rgba& p) {
            return p.r > c.least && p.r < c.most && std::abs(p.r - p.g) < 8 &&
                   std::abs(p.r - p.b) < 8;
        };
        const int middle = (item.left + item.right) / 2;
        EXPECT_GT(findInk(image, middle, item.top - 2, middle + 1, item.top + 1, grey).count, 0)
            << "a grey border";
        const Ink label =
            findInk(image, item.left + 3, item.bottom + 3, item.right - 3, item.top - 3, grey);
        EXPECT_GT(label.count, 10) << "a grey label";
        EXPECT_EQ(
            findInk(image, item.left, item.bottom, item.right + 1, item.top + 1, redLabel).count +
                findInk(image, item.left, item.bottom, item.right + 1, item.top + 1, plainBorder)
                    .count,
            0)
            << "none of an offered item's red or blue";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FullSizeMenuTest,
                         testing::Values(std::make_pair(1280, 1024), std::make_pair(1205, 750)));

TEST_P(SmallWindowMenuTest, EveryItemIsWholeInItsScaledPlaceWithItsLabelAndBorder) {
    const ScreenImage menu = menuFrame(width(), height());
    const MenuFit fit = fitMenu(width(), height(), height());
    ASSERT_LT(fit.scale, 1);
    for (const MenuItem* item : everyItem()) {
        const int left = int(item->left * fit.scale + fit.shiftX);
        const int right = int(item->right * fit.scale + fit.shiftX);
        const int top = int(item->top * fit.scale + fit.shiftY);
        const int bottom = int(item->bottom * fit.scale + fit.shiftY);
        // The border is under 2 pixels wide when scaled: one of the rows about the top edge.
        const Ink border = findInk(menu, (left + right) / 2, top - 2, (left + right) / 2 + 1,
                                   top + 2, item->selected ? litBorder : plainBorder);
        EXPECT_GT(border.count, 0)
            << item->label << ": no " << (item->selected ? "lit" : "plain") << " border at its top";
        const Ink label = findInk(menu, left + 2, bottom + 2, right - 2, top - 2, redLabel);
        EXPECT_GT(label.count, 10) << item->label << ": no label inside its face";
        EXPECT_LT(label.right, right - 1) << item->label << ": the label runs out of its face";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SmallWindowMenuTest,
                         testing::Values(std::make_pair(800, 600), std::make_pair(1024, 768)));

TEST_P(SmallWindowMenuTest, TheFocusShowsAndEnterStartsTheFlightWithWhatTheKeysChose) {
    moveMenuFocus(MenuArrow::Down); // shows the focus on Red Team
    moveMenuFocus(MenuArrow::Down); // Blue Team
    const ScreenImage focused = menuFrame(width(), height());
    const MenuFit fit = fitMenu(width(), height(), height());
    const MenuItem* blue = gTeamItems[1];
    const Ink frame = findInk(
        focused, int(blue->left * fit.scale), int(blue->bottom * fit.scale + fit.shiftY),
        int(blue->right * fit.scale) + 1, int(blue->top * fit.scale + fit.shiftY) + 1, yellowFocus);
    EXPECT_GT(frame.count, 100) << "the focus frame around Blue Team";
    EXPECT_TRUE(menuKeyTyped(' '));
    EXPECT_EQ(gSelectedTeam, 1);
    for (int n = 0; n < 5; ++n)
        moveMenuFocus(MenuArrow::Down); // past White Team to OK
    ASSERT_EQ(focusedMenuItem(), gOkItem);
    EXPECT_TRUE(menuKeyTyped(13));
    EXPECT_FALSE(gInMenu);
    ASSERT_NE(gLocalPlayer, nullptr);
    EXPECT_EQ(gLocalPlayer->team, 1);
    EXPECT_NE(gLocalPlayer->primary, nullptr) << "the chosen craft, armed";
}

TEST_P(FullSizeMenuTest, EnterWithNothingFocusedStartsTheFlight) {
    EXPECT_EQ(focusedMenuItem(), nullptr);
    EXPECT_TRUE(menuKeyTyped(13));
    EXPECT_FALSE(gInMenu);
    ASSERT_NE(gLocalPlayer, nullptr);
    EXPECT_NE(gLocalPlayer->primary, nullptr);
}
