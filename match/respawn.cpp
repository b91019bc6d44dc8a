// SPDX-License-Identifier: MIT
// respawn.cpp -- Enter after death
#include "match/respawn.h"

#include "match/matchPlay.h"

#include "flight/LocalPlayer.h"
#include "events/gameEvents.h"
#include "match/flightStart.h"
#include "match/rivals.h"
#include "scene/worldGlobals.h"
#include "match/wrecks.h"

bool awaitingRespawn() {
    // An ended match shows its results instead: Enter there starts another match.
    return !gInMenu && gLocalPlayer && !gLocalPlayer->alive && !matchOver();
}

bool respawnOnKey(unsigned char key) {
    return key == kEnterKey && respawnIfAwaiting();
}

bool respawnIfAwaiting() {
    if (!awaitingRespawn())
        return false;
    LocalPlayer* dead = gLocalPlayer;
    retireCraft(dead);
    gLocalPlayer = nullptr; // startFlight frees what gLocalPlayer holds: the wreck is not its
    if (gStartFlight)
        gStartFlight();
    if (!gLocalPlayer)
        return true; // nothing sets a flight up (a world without the shell): the craft stays dead
    placeAwayFromRivals(*gLocalPlayer); // with rivals only: out of their reach and sights
    tellRespawn(*dead, *gLocalPlayer);
    return true;
}
