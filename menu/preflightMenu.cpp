// SPDX-License-Identifier: MIT
// preflightMenu.cpp -- the menu's layout and its place in the frame
#include "menu/preflightMenu.h"

#include "flight/Skill.h"
#include "match/matchChoice.h"
#include "menu/MenuItem.h"
#include "menu/menuFacts.h"
#include "menu/menuFit.h"
#include "menu/menuFocus.h"
#include "platform/gl.h"
#include "menu/CornerMenuItem.h"
#include "menu/menuGlobals.h"
#include "online/onlineGame.h"
#include "scene/worldGlobals.h"
#include "view/viewGlobals.h"
#include "view/GLFont.h"
#include "view/windowOverlay.h"

#include <cmath>
#include <string>

namespace {

constexpr int kFirstRowTop = 150; // pixels below the top of the window
constexpr int kRowHeight = 50;
constexpr int kTeamLeft = 255, kShipLeft = 455, kPrimaryLeft = 655, kSecondaryLeft = 855;
constexpr int kRivalsLeft = 1055;
constexpr int kColumnWidth = 150;
constexpr int kOkTop = 700, kOkLeft = 565; // OK: its top 700 pixels below the window's top

// The match's groups, below the rival counts (whose last row ends 350 pixels below the top):
// a label, then rows of 30 pixels; the last group ends 708 pixels below the top, within the
// layout's 750.
constexpr int kGroupsTop = 354;
constexpr int kGroupRowHeight = 30;
constexpr int kGroupLabelDrop = 16; // from a group's top to its label's baseline
constexpr int kGroupItemsDrop = 24; // from a group's top to its first row
constexpr int kGroupGap = 6;        // between a group's last row and the next group's top

constexpr int kHeadingRise = 8; // pixels from a column's first row up to its heading's baseline
constexpr int kLabelInset = 20; // the items' label inset, for headings and group labels alike
constexpr int kFactsLeft = kTeamLeft;
constexpr int kFactsTop = 440;         // pixels below the top: the first line's baseline
constexpr int kFactsStep = 28;         // between lines
constexpr int kFocusWidth = 3;         // pixels of the focus frame, over the item's border
constexpr int kSmallestFontHeight = 9; // pixels: the menu's text in the smallest window

const char* const kTeamLabels[] = {"Red Team", "Blue Team", "Green Team", "White Team"};
const char* const kShipLabels[] = {"Attack Ship", "Fighter", "X-Wing"};
const char* const kWeaponLabels[] = {"Plasma", "Energy", "Blue", "Lightning", "Cool"};
const char* const kRivalsLabels[] = {"No Rivals", "2 Rivals", "4 Rivals", "8 Rivals"};
const char* const kModeLabels[] = {"Free for all", "Teams"};
const char* const kSkillLabels[] = {"Easy", "Normal", "Hard"};

int builtHeight = 0;               // the window height the items were laid out for
const GLFont* labelFont = nullptr; // the font of the menu being drawn; null: gMenuFont
// Owned, by pixel height, for windows under the layout; like every font, kept to the end.
GLFont* scaledFonts[kMenuFontHeight];

struct Heading {
    int left;
    const char* text;
};
const Heading kHeadings[] = {{kTeamLeft, "Team"},
                             {kShipLeft, "Ship"},
                             {kPrimaryLeft, "Primary"},
                             {kSecondaryLeft, "Secondary"},
                             {kRivalsLeft, "Rivals"}};
const char* const kGroupLabels[] = {"Mode", "Limit", "Skill"};

// Builds one column of choice items, row 0 at the top; the row of the choice held highlighted
// (row 0 at the first start).
template <class Item, size_t N>
void buildColumn(std::vector<Item*>& column, const char* const (&labels)[N], int left, int height,
                 int highlighted) {
    for (size_t row = 0; row < N; ++row) {
        const int top = height - kFirstRowTop - kRowHeight * int(row);
        auto* item =
            new Item(int(row), top, top - kRowHeight, left, left + kColumnWidth, labels[row]);
        item->selected = int(row) == highlighted;
        column.push_back(item);
    }
}

// The top of group n (0 mode, 1 limit, 2 skill), pixels below the window's top.
int groupTop(int n) {
    static const int kRows[] = {2, kMatchLimitCount, 3};
    int top = kGroupsTop;
    for (int g = 0; g < n; ++g)
        top += kGroupItemsDrop + kGroupRowHeight * kRows[g] + kGroupGap;
    return top;
}

// Builds a group of count small rows in the fifth column, row highlighted at the start.
template <class Item>
void buildGroup(std::vector<Item*>& items, int group, int count, const char* (*label)(int),
                int highlighted, int height) {
    const int first = height - groupTop(group) - kGroupItemsDrop;
    for (int row = 0; row < count; ++row) {
        const int top = first - kGroupRowHeight * row;
        auto* item = new Item(row, top, top - kGroupRowHeight, kRivalsLeft,
                              kRivalsLeft + kColumnWidth, label(row));
        item->selected = row == highlighted;
        items.push_back(item);
    }
}

int rivalsRow(int count) {
    for (int row = 0; row < 4; ++row)
        if (RivalsMenuItem::kCounts[row] == count)
            return row;
    return 0;
}

const char* modeLabel(int row) {
    return kModeLabels[row];
}
const char* skillLabel(int row) {
    return kSkillLabels[row];
}

template <class Item> bool offer(const std::vector<Item*>& column, int x, int y) {
    for (Item* item : column)
        if (item->click(x, y))
            return true;
    return false;
}

template <class Item> void drawColumn(const std::vector<Item*>& column) {
    for (const Item* item : column)
        item->draw();
}

// Joined to a server, the fifth column's choices are the server's (its rivals, mode, limit and
// their skill): shown, not offered.
template <class Item> void enableColumn(const std::vector<Item*>& column, bool enabled) {
    for (Item* item : column)
        item->enabled = enabled;
}

void offerOwnMatchChoices() {
    const bool own = !onlineGame();
    enableColumn(gRivalsItems, own);
    enableColumn(gModeItems, own);
    enableColumn(gLimitItems, own);
    enableColumn(gSkillItems, own);
}

MenuFit currentFit() {
    return fitMenu(gScreenWidth, gScreenHeight, builtHeight);
}

// The label font for a scale: the menu font at full size, else one as much smaller.
const GLFont* fontForScale(float scale) {
    if (scale >= 1 || !gMenuFont)
        return gMenuFont;
    int height = int(std::lround(kMenuFontHeight * scale));
    height = height < kSmallestFontHeight ? kSmallestFontHeight : height;
    GLFont*& font = scaledFonts[height < kMenuFontHeight ? height : kMenuFontHeight - 1];
    if (!font)
        font = new GLFont("Arial", height);
    return font;
}

void drawText(int x, int y, const char* text) {
    if (const GLFont* font = menuLabelFont())
        font->printInt(x, y, "%s", text);
}

void drawHeadings(int height) {
    glColor3f(0.9f, 0.9f, 0.9f);
    for (const Heading& heading : kHeadings)
        drawText(heading.left + kLabelInset, height - kFirstRowTop + kHeadingRise, heading.text);
    for (int group = 0; group < 3; ++group)
        drawText(kRivalsLeft + kLabelInset, height - groupTop(group) - kGroupLabelDrop,
                 kGroupLabels[group]);
}

void drawFacts(int height) {
    const std::string lines[] = {
        shipFacts(kShipLabels[gSelectedShip >= 0 && gSelectedShip < 3 ? gSelectedShip : 0],
                  gSelectedShip >= 0 && gSelectedShip < gCraftCount ? gCraftModels[gSelectedShip]
                                                                    : nullptr),
        weaponFactsLine("Primary", kWeaponLabels[gSelectedPrimary], gSelectedPrimary),
        weaponFactsLine("Secondary", kWeaponLabels[gSelectedSecondary], gSelectedSecondary),
    };
    glColor3f(0.9f, 0.9f, 0.6f);
    int y = height - kFactsTop;
    for (const std::string& line : lines) {
        drawText(kFactsLeft, y, line.c_str());
        y -= kFactsStep;
    }
}

void drawFocus() {
    const MenuItem* item = focusedMenuItem();
    if (!item)
        return;
    glDisable(GL_TEXTURE_2D);
    glColor3f(1.0f, 0.9f, 0.1f);
    const int w = kFocusWidth;
    fillRectangle(item->left, item->top, item->right, item->top - w);
    fillRectangle(item->left, item->bottom + w, item->right, item->bottom);
    fillRectangle(item->left, item->top, item->left + w, item->bottom);
    fillRectangle(item->right - w, item->top, item->right, item->bottom);
    glEnable(GL_TEXTURE_2D);
}

} // namespace

void buildMenu() {
    gMenuFont = new GLFont(kMenuFontFace, kMenuFontHeight);
    buildMenuItems();
}

void buildMenuItems() {
    const int h = gScreenHeight;
    builtHeight = h;
    buildColumn(gTeamItems, kTeamLabels, kTeamLeft, h, gSelectedTeam);
    buildColumn(gShipItems, kShipLabels, kShipLeft, h, gSelectedShip);
    buildColumn(gPrimaryItems, kWeaponLabels, kPrimaryLeft, h, gSelectedPrimary);
    buildColumn(gSecondaryItems, kWeaponLabels, kSecondaryLeft, h, gSelectedSecondary);
    buildColumn(gRivalsItems, kRivalsLabels, kRivalsLeft, h, rivalsRow(gSelectedRivals));
    buildGroup(gModeItems, 0, 2, modeLabel, gSelectedMode == MatchMode::Teams ? 1 : 0, h);
    buildGroup(gLimitItems, 1, kMatchLimitCount, matchLimitLabel, gSelectedLimit, h);
    buildGroup(gSkillItems, 2, 3, skillLabel, int(gSelectedSkill), h);
    gOkItem = new OkMenuItem(h - kOkTop, h - kOkTop - kRowHeight, kOkLeft, kOkLeft + kColumnWidth,
                             "       OK");
    clearMenuFocus();
}

void menuClick(int windowX, int windowY) {
    offerOwnMatchChoices();
    int x, y;
    windowToLayout(currentFit(), windowX, windowY, x, y);
    if (offer(gTeamItems, x, y) || offer(gShipItems, x, y) || offer(gPrimaryItems, x, y) ||
        offer(gSecondaryItems, x, y) || offer(gRivalsItems, x, y) || offer(gModeItems, x, y) ||
        offer(gLimitItems, x, y) || offer(gSkillItems, x, y))
        return;
    if (gOkItem && gOkItem->click(x, y))
        return;
    // The corner's Settings and Join buttons: not scaled.
    if (!settingsMenuItem()->click(windowX, windowY))
        joinMenuItem()->click(windowX, windowY);
}

void drawMenu() {
    offerOwnMatchChoices();
    const MenuFit fit = currentFit();
    beginWindowOverlay();
    glPushMatrix();
    glTranslatef(fit.shiftX, fit.shiftY, 0);
    glScalef(fit.scale, fit.scale, 1);
    labelFont = fontForScale(fit.scale);
    drawColumn(gTeamItems);
    drawColumn(gShipItems);
    drawColumn(gPrimaryItems);
    drawColumn(gSecondaryItems);
    drawColumn(gRivalsItems);
    drawColumn(gModeItems);
    drawColumn(gLimitItems);
    drawColumn(gSkillItems);
    if (gOkItem)
        gOkItem->draw();
    drawHeadings(builtHeight);
    drawFacts(builtHeight);
    drawFocus();
    glPopMatrix();
    labelFont = nullptr;
    settingsMenuItem()->draw(); // in the window's corner, at its own size
    joinMenuItem()->draw();     // under it
    glColor3f(1, 1, 1);
    endWindowOverlay();
}

const GLFont* menuLabelFont() {
    return labelFont ? labelFont : gMenuFont;
}

void freeScaledMenuFonts() {
    for (GLFont*& font : scaledFonts) {
        delete font;
        font = nullptr;
    }
}
