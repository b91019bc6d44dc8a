// SPDX-License-Identifier: MIT
// globals.cpp -- the shared state's definitions and start-up values
#include "shell/globals.h"

#include "platform/screen.h"

// Gives the shared globals their storage and start-up values: sizes from the display, times at
// zero, menu pointers null and lists empty.
int gScreenWidth = displaySize().width;
int gScreenHeight = displaySize().height;
// Computed once, after the sizes above: a display 1920 wide gives 960, and onReshape, which
// changes gScreenWidth, leaves the centre as it was.
const int gScreenCentreX = gScreenWidth / 2;
const int gScreenCentreY = gScreenHeight / 2;
const float gNearPlane = 0.1f;
const float gFarPlane = 200;

uint32_t gLastTick = 0;
float gFrameSeconds = 0;
float gNowMs = 0;
float gLastUpdateMs = 0;
uint32_t gLastUpdateTick = 0;
float gStartMs = 0;
uint32_t gStartTick = 0;

Camera* gCamera = nullptr;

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
