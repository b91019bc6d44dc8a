// SPDX-License-Identifier: MIT
// serverSwitch.cpp -- joining from the menu and going back to the offline game
#include "shell/serverSwitch.h"

#include "match/Match.h"
#include "menu/MenuItem.h"
#include "menu/menuFocus.h"
#include "menu/menuGlobals.h"
#include "online/onlineGame.h"
#include "scene/worldGlobals.h"
#include "shell/globals.h"
#include "shell/matchFlow.h"
#include "shell/worldSetup.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kLostLineRows = 40; // pixels of the window's top the lost server's line takes

// The offline game's, while a server's match is the menu's.
struct OfflineGame {
    bool kept = false;
    uint32_t fieldSeed = 0;
    MatchMode mode = MatchMode::FreeForAll;
    int limit = 0;
};
OfflineGame offline;

// The menu's mode and limit groups show the choices held.
void highlightMatchChoices() {
    for (ModeMenuItem* item : gModeItems)
        item->selected = (item->index == 1) == (gSelectedMode == MatchMode::Teams);
    for (LimitMenuItem* item : gLimitItems)
        item->selected = item->index == gSelectedLimit;
}

} // namespace

void keepOfflineGame() {
    if (onlineGame() || !lostServerLine().empty())
        return; // the menu holds a server's match: the offline game's is kept already, or none
    offline = {true, asteroidFieldSeed(), gSelectedMode, gSelectedLimit};
}

void joinedFromMenu() {
    rebuildAsteroidField(serverFieldSeed());
    highlightMatchChoices();
    clearMenuFocus();
}

void backOffline() {
    const bool leaving = onlineGame() || !lostServerLine().empty();
    forgetServer();
    if (leaving) {
        std::printf("Back to the menu, alone\n");
        std::fflush(stdout);
    }
    if (!gInMenu)
        backToMenu(); // the shots, the wrecks and the flight go as after a match
    if (!offline.kept)
        return;
    rebuildAsteroidField(offline.fieldSeed);
    gSelectedMode = offline.mode;
    gSelectedLimit = offline.limit;
    offline.kept = false;
    highlightMatchChoices();
}

bool leaveLostServer() {
    if (lostServerLine().empty())
        return false;
    backOffline();
    return true;
}

bool onLostServerLine(int, int y) {
    return !lostServerLine().empty() && y >= gScreenHeight - kLostLineRows;
}
