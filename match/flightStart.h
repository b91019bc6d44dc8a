// SPDX-License-Identifier: MIT
// flightStart.h -- leaving the menu for the flight: the craft, the flight's start, the rivals
#pragma once

// What sets the player's craft up with the pre-flight choices (a new craft at a random spot, its
// camera and weapons, its spawn told): the shell's startFlight, set by initGame. Null in a world
// without a window (tests, the headless benchmark), where the caller places the craft itself.
extern void (*gStartFlight)();

// OK: leaves the menu, sets the craft up through gStartFlight, tells the flight's start, starts
// a match when rivals were chosen (match/matchPlay.h), then starts gSelectedRivals rivals. The
// rivals come after the listeners have heard of the flight (the event log writes the flight's start
// before the rivals' spawns), by this call and not from inside a listener: listeners only read.
void beginFlight();
