// SPDX-License-Identifier: MIT
// flightStart.cpp -- the way from the menu into the flight
#include "match/flightStart.h"

#include "events/gameEvents.h"
#include "match/matchPlay.h"
#include "match/rivals.h"
#include "scene/worldGlobals.h"

void (*gStartFlight)() = nullptr;

void beginFlight() {
    gInMenu = false;
    if (gStartFlight)
        gStartFlight();
    tellFlightStart();
    startMatch(); // with rivals: set up before they spawn into it
    startRivals(gSelectedRivals);
}
