// SPDX-License-Identifier: MIT
// RivalPilot.h -- a rival's pilot: what it does in one simulation step, from what it sees. A pure
// function of its inputs and its memory, so every decision can be checked as a table.
#pragma once

#include "scene/Vector3.h"

// Turn bounds: the mouse look's largest turn, the cursor at the window's edge (half the window
// over ten window sizes), per step as the mouse look's.
constexpr float kPilotMaxTurn = 0.05f;     // radians per step, yaw and pitch each
constexpr float kPilotFireCone = 0.05f;    // radians off the nose the aim point may lie
constexpr float kPilotFiringDistance = 15; // world units kept to the target when reach allows
constexpr float kPilotFireRange = 30; // world units: no firing from farther, whatever the reach
constexpr float kPilotNearest = 4;    // world units: never closer, or the hulls bounce
constexpr float kPilotBreakOffSeconds = 1; // flown away from what it bounced into
constexpr float kPilotFireInterval = 0.6f; // seconds between two firings, of either weapon
constexpr float kPilotHomeRadius = 30;     // world units: without a target, loiter this near home
constexpr int kPilotShotSteps = 100;       // a shot's life in steps (the weapons' rule)

struct PilotWeapon {
    bool armed = false;
    float shotSpeed = 0;  // world units per second at throttle 0
    float energyCost = 0; // paid per firing
};

// What the pilot sees this step, world axes and units.
struct PilotView {
    float seconds = 0; // this step's length: with the shots' life, their reach
    Vector3 position, forward, up, right;
    float energy = 0;
    PilotWeapon primary, secondary;
    bool hasTarget = false; // the player's craft, alive
    Vector3 targetPosition, targetVelocity;
    bool rockAhead = false; // a rock's sphere lies on the path ahead
    Vector3 rockCentre;
    Vector3 home; // where to loiter without a target: the middle of the field
};

// What the pilot remembers between steps.
struct PilotMemory {
    float breakOffLeft = 0; // seconds of break-off still to fly
    Vector3 breakOffFrom;   // the point flown away from
    float fireWait = 0;     // seconds until the next firing may be
};

struct PilotOrders {
    float yaw = 0, pitch = 0; // radians for Player::yaw and Player::pitch, within kPilotMaxTurn
    float throttle = 0;       // -10 to 10
    bool firePrimary = false, fireSecondary = false;
};

// The distance a shot of weapon flies in its life at throttle, with steps of seconds.
float pilotReach(const PilotWeapon& weapon, float throttle, float seconds);

// Starts a break-off from point (world units): called when the craft bounced.
void pilotBounced(PilotMemory& memory, const Vector3& point);

// One step's decision. In order of priority: fly away from a bounce for a second; steer away
// from a rock on the path; chase the target's lead point to the firing distance, firing the
// primary, or else the secondary, when its lead point lies in the cone and within its reach and
// energy pays for it and the target is within kPilotFireRange, at most once a kPilotFireInterval;
// with no target, head home from beyond kPilotHomeRadius, else hold the course. Counts memory's
// timers down by view.seconds.
PilotOrders decidePilot(const PilotView& view, PilotMemory& memory);
