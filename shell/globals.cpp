// SPDX-License-Identifier: MIT
// globals.cpp -- the shared state's definitions and start-up values
#include "shell/globals.h"

#include "platform/screen.h"

int gScreenWidth = displaySize().width;
int gScreenHeight = displaySize().height;
const int gScreenCentreX = gScreenWidth / 2;
const int gScreenCentreY = gScreenHeight / 2;
const float gNearPlane = 0.1f;
const float gFarPlane = 200;
bool gInMenu = true;

uint32_t gLastTick = 0;
float gFrameSeconds = 0;
float gNowMs = 0;
float gLastUpdateMs = 0;
uint32_t gLastUpdateTick = 0;
float gStartMs = 0;
uint32_t gStartTick = 0;

LocalPlayer* gLocalPlayer = nullptr;
Camera* gCamera = nullptr;
Spacecraft* gCraftModels[kMaxCraftTypes] = {};
int gCraftCount = 0;

int gSelectedTeam = 0;
int gSelectedShip = 0;
int gSelectedPrimary = 0;
int gSelectedSecondary = 0;
int gSelectedRivals = 0;
std::vector<TeamMenuItem*> gTeamItems;
std::vector<ShipMenuItem*> gShipItems;
std::vector<PrimaryMenuItem*> gPrimaryItems;
std::vector<SecondaryMenuItem*> gSecondaryItems;
std::vector<RivalsMenuItem*> gRivalsItems;
std::vector<ModeMenuItem*> gModeItems;
std::vector<LimitMenuItem*> gLimitItems;
std::vector<SkillMenuItem*> gSkillItems;
OkMenuItem* gOkItem = nullptr;
GLFont* gMenuFont = nullptr;

const TeamColour gTeamColours[4] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 1, 1}};
const Vector3 gSpawnDirection(1, 0, 0);
const float gRollStep = 0.08726647f;
