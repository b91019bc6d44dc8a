// SPDX-License-Identifier: MIT
// worldGlobals.h -- the shared state the game's rules read: the local craft, the ship types, the
// pre-flight choices and the constant tables. Plain process-wide globals, touched only from the
// thread that steps the world; the shell's own (screen, time, menu items) are in shell/globals.h.
#pragma once

#include "scene/Vector3.h"

class LocalPlayer;
class Spacecraft;

extern bool gInMenu; // true until OK is clicked; the menu owns the input meanwhile

// World and players.
extern LocalPlayer* gLocalPlayer; // owned; the craft flown here; set by initGame, startFlight
constexpr int kMaxCraftTypes = 10;
extern Spacecraft* gCraftModels[kMaxCraftTypes]; // owned; ship geometry in catalogue order
extern int gCraftCount;                          // ship types loaded, 0 to kMaxCraftTypes

// Pre-flight choices: set by the menu items' activation, read by startFlight and the rivals.
extern int gSelectedTeam;      // 0 to 3, index into gTeamColours
extern int gSelectedShip;      // 0 to 2, index into gCraftModels
extern int gSelectedPrimary;   // weapon kind 0 to 4
extern int gSelectedSecondary; // weapon kind 0 to 4
extern int gSelectedRivals;    // rivals to fly against: 0, 2, 4 or 8

// The score of a flight against rivals: kept by the rivals' match, read by the HUD's readings.
struct MatchScore {
    bool shown = false; // rivals are in play: the HUD shows the counts
    int kills = 0;      // rivals the player's crafts destroyed
    int losses = 0;     // the player's crafts destroyed
};
extern MatchScore gMatchScore; // reset by clearRivals

// Constant tables.
struct TeamColour {
    float r, g, b;
};
extern const TeamColour gTeamColours[4]; // red, blue, green, white: the craft's tint by team
extern const Vector3 gSpawnDirection;    // (1, 0, 0): the facing of the craft at flight start
extern const float gRollStep;            // radians; 5 degrees of roll per Q or E press
