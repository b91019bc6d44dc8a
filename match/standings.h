// SPDX-License-Identifier: MIT
// standings.h -- the match's standing as the player reads it at a glance: the HUD's line
#pragma once

#include <string>

class Match;

extern const char* const kTeamNames[4]; // "Red", "Blue", "Green", "White"

// Free for all: "Kills 3   Leader 5   First to 10" (or "Time left 4:07" for a time limit);
// Teams: every team in play and its kills, the player's marked, then the limit:
// "Red 3 (you)   Blue 5   Green 1   First to 10". Empty without a running match.
std::string standingLine(const Match& match);

// "4:07": whole seconds left, rounded up, as minutes and seconds.
std::string clockText(float seconds);
