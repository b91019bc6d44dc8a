// SPDX-License-Identifier: MIT
// combatHud.h -- the fight's marks over the view, drawn only with rivals in play (or, joined to
// a server, the other crafts there): where every rival is (a marker at the window's edge for those
// out of view, a bracket with the distance for those in view and in reach), where to aim at the one
// nearest the crosshair, a mark at the crosshair for a hit and a kill, and an arc toward where a
// hit on the player's craft came from. Teams differ by shape as well as colour: red a triangle,
// blue a square, green a diamond, white a ring.
#pragma once

#include "scene/Vector3.h"

#include <vector>

class GameListener;

constexpr float kBracketRange = 80; // world units: rivals in view nearer than this get brackets
constexpr int kEdgeInset = 28;      // pixels from the window's edge to an off-screen marker
constexpr int kShapeRadius = 9;     // pixels: a team's shape
constexpr float kHitMarkSeconds = 0.25f;
constexpr float kKillMarkSeconds = 0.7f;
constexpr float kHurtArcSeconds = 1.0f;
constexpr int kHurtArcRadius = 110;  // pixels from the window's middle
constexpr int kCombatHudBottom = 70; // pixels: the HUD strip below is kept clear

struct CombatCraft {
    Vector3 position, velocity; // world units, units per second
    int team = 0;               // 0 to 3
};

// Everything one frame of the marks is made from.
struct CombatScene {
    int width = 0, height = 0;                     // window pixels
    float modelview[16] = {}, projection[16] = {}; // GL's, column by column: world to clip
    Vector3 craftPosition, craftForward, craftRight, craftUp; // the player's craft
    float shotSpeed = 0;             // of its primary at its throttle, units per second; 0: no lead
    std::vector<CombatCraft> rivals; // the live ones
    float hitAge = 1e9f;             // seconds since the player's shot last hit a craft
    float killAge = 1e9f;            // since it last destroyed one
    float hurtAge = 1e9f;            // since a shot last hit the player's craft
    Vector3 hurtFrom;                // world point the shot came from
};

struct EdgeMarker {
    float x = 0, y = 0; // window pixels, y up
    float angle = 0;    // radians, window axes: the way toward the rival
    int team = 0;
    float distance = 0;
    bool showDistance = false; // the nearest off-screen rival
};

struct Bracket {
    float x = 0, y = 0, half = 0; // centre and half size, pixels
    int team = 0;
    float distance = 0;
    int rival = -1;    // index in the scene's rivals
    bool lead = false; // the rival nearest the crosshair: a lead marker too
    float leadX = 0, leadY = 0;
};

struct CombatLayout {
    std::vector<EdgeMarker> edges;
    std::vector<Bracket> brackets;
    float crossX = 0, crossY = 0; // the crosshair's window position
    bool crossInView = false;
    float hurtAngle = 0; // radians, window axes: where the last hit on the craft came from
};

// World point to window pixels through scene's matrices; false when it lies behind the eye.
bool projectToWindow(const CombatScene& scene, const Vector3& point, float& x, float& y);

// Where every mark goes for scene. Pure: no GL.
CombatLayout layoutCombat(const CombatScene& scene);

// Draws layout's marks for scene in window pixels, then restores the matrices and the state it
// changed. Needs gHudFont for the distances (without it the numbers are left out).
void drawCombatLayout(const CombatScene& scene, const CombatLayout& layout);

// The listener that times the hit, kill and hurt marks; add it once at start-up.
GameListener* combatHudListener();

// With rivals in play (or a joined server's other crafts) and the player's craft alive: the
// scene from the current GL matrices (the camera's) and those crafts, laid out and drawn. Nothing
// otherwise: "No Rivals" draws nothing.
void drawCombatHud();
