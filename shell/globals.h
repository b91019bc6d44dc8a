// SPDX-License-Identifier: MIT
// globals.h -- the game's shared state: plain process-wide globals, touched only from the GLUT
// thread. Globals that belong to one subsystem live with it: gObjectList (scene/Object3d.h),
// gFrustum (view/Frustum.h), gProjectiles (flight), gTextureCache (assets), the shader context
// (platform), the sky box and HUD resources (view).
#pragma once

#include "scene/Vector3.h"

#include <cstdint>
#include <vector>

class Camera;
class GLFont;
class LimitMenuItem;
class LocalPlayer;
class ModeMenuItem;
class OkMenuItem;
class PrimaryMenuItem;
class RivalsMenuItem;
class SecondaryMenuItem;
class ShipMenuItem;
class SkillMenuItem;
class Spacecraft;
class TeamMenuItem;

// Screen, window and input. The sizes start as the display's, read before the window exists.
extern int gScreenWidth;  // pixels; current window width, set again by onReshape
extern int gScreenHeight; // pixels; current window height, set again by onReshape
extern const int
    gScreenCentreX; // pixels; display width / 2, the mouse-look reference, never changes
extern const int gScreenCentreY; // pixels; display height / 2 (y down), never changes
extern const float gNearPlane;   // world units; 0.1, near clip distance
extern const float gFarPlane;    // world units; 200, far clip distance
extern bool gInMenu;             // true until OK is clicked; the menu owns the input meanwhile

// Time, from the millisecond tick.
extern uint32_t gLastTick;  // ms tick at the end of the previous frame-time measure (onDisplay)
extern float gFrameSeconds; // seconds; the last frame's duration plus 1 ms (onDisplay)
extern float gNowMs;        // ms tick of the current simulation step, as a float (onIdle)
extern float gLastUpdateMs; // ms tick of the previous simulation step, as a float (onIdle)
extern uint32_t gLastUpdateTick; // the same tick as an integer: the step is measured from it
extern float gStartMs;           // ms tick when the world was set up (initGame), as a float
extern uint32_t gStartTick;      // the same tick as an integer: the HUD clock counts from it

// World and players.
extern LocalPlayer* gLocalPlayer; // owned; the craft flown here; set by initGame, startFlight
extern Camera* gCamera;           // owned; the chase camera following gLocalPlayer
constexpr int kMaxCraftTypes = 10;
extern Spacecraft* gCraftModels[kMaxCraftTypes]; // owned; ship geometry in catalogue order
extern int gCraftCount;                          // ship types loaded, 0 to kMaxCraftTypes

// Pre-flight menu: the choices (set by the items' activation, read by startFlight) and the items.
extern int gSelectedTeam;                               // 0 to 3, index into gTeamColours
extern int gSelectedShip;                               // 0 to 2, index into gCraftModels
extern int gSelectedPrimary;                            // weapon kind 0 to 4
extern int gSelectedSecondary;                          // weapon kind 0 to 4
extern int gSelectedRivals;                             // rivals to fly against: 0, 2, 4 or 8
extern std::vector<TeamMenuItem*> gTeamItems;           // owned; display order
extern std::vector<ShipMenuItem*> gShipItems;           // owned
extern std::vector<PrimaryMenuItem*> gPrimaryItems;     // owned
extern std::vector<SecondaryMenuItem*> gSecondaryItems; // owned
extern std::vector<RivalsMenuItem*> gRivalsItems;       // owned
extern std::vector<ModeMenuItem*> gModeItems;           // owned; the match's mode
extern std::vector<LimitMenuItem*> gLimitItems;         // owned; the match's limit
extern std::vector<SkillMenuItem*> gSkillItems;         // owned; the rivals' skill
extern OkMenuItem* gOkItem;                             // owned
extern GLFont* gMenuFont;                               // owned; Arial 18

// Constant tables.
struct TeamColour {
    float r, g, b;
};
extern const TeamColour gTeamColours[4]; // red, blue, green, white: the craft's tint by team
extern const Vector3 gSpawnDirection;    // (1, 0, 0): the facing of the craft at flight start
extern const float gRollStep;            // radians; 5 degrees of roll per Q or E press
