// SPDX-License-Identifier: MIT
// menuFocus.cpp -- where the keyboard's focus is and how the arrows move it
#include "menu/menuFocus.h"

#include "menu/MenuItem.h"
#include "menu/menuGlobals.h"

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned char kSpace = ' ';
constexpr unsigned char kEnter = 13;
constexpr int kColumns = 5; // team, ship, primary, secondary, and the fifth: rivals and match

int column = -1;    // -1: nothing focused
int row = 0;        // in column
bool onOk = false;  // OK is focused; column is where Up returns to
int lastColumn = 0; // the column OK was reached from

template <class Item> void append(std::vector<MenuItem*>& to, const std::vector<Item*>& items) {
    to.insert(to.end(), items.begin(), items.end());
}

std::vector<MenuItem*> columnItems(int n) {
    std::vector<MenuItem*> items;
    switch (n) {
    case 0:
        append(items, gTeamItems);
        break;
    case 1:
        append(items, gShipItems);
        break;
    case 2:
        append(items, gPrimaryItems);
        break;
    case 3:
        append(items, gSecondaryItems);
        break;
    default:
        append(items, gRivalsItems);
        append(items, gModeItems);
        append(items, gLimitItems);
        append(items, gSkillItems);
        break;
    }
    return items;
}

int highlightedRow(const std::vector<MenuItem*>& items) {
    for (size_t n = 0; n < items.size(); ++n)
        if (items[n]->selected)
            return int(n);
    return 0;
}

void focusColumn(int n, int wantedRow) {
    const int size = int(columnItems(n).size());
    column = n;
    row = std::max(0, std::min(wantedRow, size - 1));
    onOk = false;
}

} // namespace

void moveMenuFocus(MenuArrow arrow) {
    if (column < 0 && !onOk) {
        focusColumn(0, highlightedRow(columnItems(0)));
        return;
    }
    if (onOk) {
        if (arrow == MenuArrow::Up)
            focusColumn(lastColumn, int(columnItems(lastColumn).size()) - 1);
        return;
    }
    const int size = int(columnItems(column).size());
    switch (arrow) {
    case MenuArrow::Up:
        row = std::max(0, row - 1);
        break;
    case MenuArrow::Down:
        if (row + 1 < size) {
            ++row;
        } else if (gOkItem) {
            lastColumn = column;
            column = -1;
            onOk = true;
        }
        break;
    case MenuArrow::Left:
        focusColumn(std::max(0, column - 1), row);
        break;
    case MenuArrow::Right:
        focusColumn(std::min(kColumns - 1, column + 1), row);
        break;
    }
}

bool menuKeyTyped(unsigned char key) {
    if (key != kSpace && key != kEnter)
        return false;
    MenuItem* item = focusedMenuItem();
    if (!item && key == kSpace)
        return true; // Space chooses nothing when nothing is focused
    if (!item)
        item = gOkItem;
    if (item == gOkItem)
        clearMenuFocus(); // the next menu starts without a focus, as the first one did
    if (item)
        item->choose();
    return true;
}

MenuItem* focusedMenuItem() {
    if (onOk)
        return gOkItem;
    if (column < 0)
        return nullptr;
    const std::vector<MenuItem*> items = columnItems(column);
    return row < int(items.size()) ? items[size_t(row)] : nullptr;
}

void clearMenuFocus() {
    column = -1;
    row = 0;
    onOk = false;
    lastColumn = 0;
}
