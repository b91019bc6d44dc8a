// SPDX-License-Identifier: MIT
// worldStep.cpp -- the order of one step
#include "match/worldStep.h"

#include "flight/LocalPlayer.h"
#include "flight/projectileList.h"
#include "match/matchPlay.h"
#include "match/remoteCrafts.h"
#include "match/rivals.h"
#include "match/wrecks.h"
#include "scene/worldGlobals.h"

void updateWorld(float seconds) {
    updateProjectiles(seconds);
    if (gLocalPlayer)
        gLocalPlayer->update(seconds);
    updateRemoteCrafts(seconds); // nothing without a server's players
    updateRivals(seconds);       // nothing without rivals
    freeSpentWrecks();           // dead crafts whose last shot is spent
    updateMatch(seconds);        // nothing without a match
}
