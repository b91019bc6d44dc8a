// SPDX-License-Identifier: MIT
// preflightMenu.cpp -- the menu's layout and its place in the frame
#include "menu/preflightMenu.h"

#include "menu/MenuItem.h"
#include "platform/gl.h"
#include "menu/SettingsMenuItem.h"
#include "menu/menuGlobals.h"
#include "scene/worldGlobals.h"
#include "view/viewGlobals.h"
#include "view/GLFont.h"
#include "view/windowOverlay.h"

namespace {

constexpr int kFirstRowTop = 150; // pixels below the top of the window
constexpr int kRowHeight = 50;
constexpr int kTeamLeft = 255, kShipLeft = 455, kPrimaryLeft = 655, kSecondaryLeft = 855;
constexpr int kRivalsLeft = 1055;
constexpr int kColumnWidth = 150;
constexpr int kOkTop = 700, kOkLeft = 565; // OK: its top 700 pixels below the window's top

const char* const kTeamLabels[] = {"Red Team", "Blue Team", "Green Team", "White Team"};
const char* const kShipLabels[] = {"Attack Ship", "Fighter", "X-Wing"};
const char* const kWeaponLabels[] = {"Plasma", "Energy", "Blue", "Lightning", "Cool"};
const char* const kRivalsLabels[] = {"No Rivals", "2 Rivals", "4 Rivals", "8 Rivals"};

// Builds one column of choice items, row 0 at the top and highlighted.
template <class Item, size_t N>
void buildColumn(std::vector<Item*>& column, const char* const (&labels)[N], int left, int height) {
    for (size_t row = 0; row < N; ++row) {
        const int top = height - kFirstRowTop - kRowHeight * int(row);
        auto* item =
            new Item(int(row), top, top - kRowHeight, left, left + kColumnWidth, labels[row]);
        item->selected = row == 0;
        column.push_back(item);
    }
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

} // namespace

void buildMenu() {
    gMenuFont = new GLFont(kMenuFontFace, kMenuFontHeight);
    buildMenuItems();
}

void buildMenuItems() {
    const int h = gScreenHeight;
    buildColumn(gTeamItems, kTeamLabels, kTeamLeft, h);
    buildColumn(gShipItems, kShipLabels, kShipLeft, h);
    buildColumn(gPrimaryItems, kWeaponLabels, kPrimaryLeft, h);
    buildColumn(gSecondaryItems, kWeaponLabels, kSecondaryLeft, h);
    buildColumn(gRivalsItems, kRivalsLabels, kRivalsLeft, h);
    gOkItem = new OkMenuItem(h - kOkTop, h - kOkTop - kRowHeight, kOkLeft, kOkLeft + kColumnWidth,
                             "       OK");
}

void menuClick(int x, int y) {
    if (offer(gTeamItems, x, y) || offer(gShipItems, x, y) || offer(gPrimaryItems, x, y) ||
        offer(gSecondaryItems, x, y) || offer(gRivalsItems, x, y))
        return;
    if (gOkItem && gOkItem->click(x, y))
        return;
    settingsMenuItem()->click(x, y); // the corner's Settings button
}

void drawMenu() {
    beginWindowOverlay();
    drawColumn(gTeamItems);
    drawColumn(gShipItems);
    drawColumn(gPrimaryItems);
    drawColumn(gSecondaryItems);
    drawColumn(gRivalsItems);
    if (gOkItem)
        gOkItem->draw();
    settingsMenuItem()->draw();
    glColor3f(1, 1, 1);
    endWindowOverlay();
}
