// SPDX-License-Identifier: MIT
// worldGlobals.cpp -- the rules' shared state: definitions and start-up values
#include "scene/worldGlobals.h"

bool gInMenu = true;

LocalPlayer* gLocalPlayer = nullptr;
Spacecraft* gCraftModels[kMaxCraftTypes] = {};
int gCraftCount = 0;

int gSelectedTeam = 0;
int gSelectedShip = 0;
int gSelectedPrimary = 0;
int gSelectedSecondary = 0;
int gSelectedRivals = 0;

MatchScore gMatchScore;

const TeamColour gTeamColours[4] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 1, 1}};
const Vector3 gSpawnDirection(1, 0, 0);
const float gRollStep = 0.08726647f;
