// SPDX-License-Identifier: MIT
// respawn.h -- the way on after the player's craft dies: Enter flies a new one
#pragma once

constexpr unsigned char kEnterKey = 13; // GLUT's code for Return and the keypad's Enter
constexpr const char* kRespawnPrompt = "Craft destroyed - press Enter to fly again, Escape to quit";

// In flight with the player's craft dead: the prompt shows and Enter respawns.
bool awaitingRespawn();

// Takes key in flight: Enter while awaiting a respawn retires the dead craft (out of the
// world, freed once its shots are spent) and starts the flight again with the same choices: a
// new craft at a new random spot (with rivals, one away from them: placeAwayFromRivals), a full
// shield and energy, the camera on it. Returns true when it did. Without a way to set a flight up
// (gStartFlight null) the dead craft is only retired.
bool respawnOnKey(unsigned char key);
bool respawnIfAwaiting(); // the same without the key: the "respawn" action
