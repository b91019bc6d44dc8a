// SPDX-License-Identifier: MIT
// menuItems.h -- frees the menu items a test built, so the next test starts without any
#pragma once

#include "menu/MenuItem.h"
#include "shell/globals.h"

#include <vector>

template <class Item> void destroyColumn(std::vector<Item*>& column) {
    for (Item* item : column)
        delete item;
    column.clear();
}

inline void destroyMenuItems() {
    destroyColumn(gTeamItems);
    destroyColumn(gShipItems);
    destroyColumn(gPrimaryItems);
    destroyColumn(gSecondaryItems);
    destroyColumn(gRivalsItems);
    destroyColumn(gModeItems);
    destroyColumn(gLimitItems);
    destroyColumn(gSkillItems);
    delete gOkItem;
    gOkItem = nullptr;
}
