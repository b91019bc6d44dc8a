// SPDX-License-Identifier: MIT
// RivalPilot.h -- a rival's pilot: what it does in one simulation step, from what it sees. A pure
// function of its inputs, its memory and its draws from the generator handed in, so every
// decision can be checked as a table. Every rate is per second and every distance in world
// units: the same pilot flies the same at 15 and at 60 frames a second.
#pragma once

#include "flight/PilotTraits.h"
#include "scene/Vector3.h"

class RivalRandom;

constexpr float kPilotFireRange = 40; // world units: no firing from farther, whatever the reach
constexpr float kPilotNearest = 4;    // world units: never closer, or the hulls bounce
constexpr float kPilotBreakOffSeconds = 1; // flown away from what it bounced into
constexpr float kPilotHomeRadius = 30;     // world units: without a target, loiter this near home
constexpr int kPilotShotSteps = 100;       // a shot's life in steps (the weapons' rule)
// The shots' life the pilot counts on, at most: 100 steps are 1.67 s at 60 frames a second and
// 6.7 s at 15, and a pilot that trusted the longer life would fire from four times as far.
constexpr float kPilotShotSeconds = 1.5f;
constexpr float kPilotTailCone = 0.6f;  // radians around straight behind: a craft there is a threat
constexpr float kPilotTailRange = 25;   // world units: and this near
constexpr float kPilotMaxFlight = 1.0f; // seconds: a slower, harder shot only if it arrives by then
constexpr float kPilotEvadeRest =
    2.5f; // seconds after an evasion before a tail threat counts again

struct PilotWeapon {
    bool armed = false;
    float shotSpeed = 0;  // world units per second at throttle 0
    float energyCost = 0; // paid per firing
    float damage = 0;     // per shot
};

// What the pilot sees this step, world axes and units.
struct PilotView {
    float seconds = 0; // this step's length
    Vector3 position, forward, up, right;
    float shield = 100, energy = 0;
    PilotWeapon primary, secondary;
    bool hasTarget = false; // a live craft it may fight, chosen by chooseTarget
    Vector3 targetPosition, targetVelocity;
    bool rockBetween = false; // a rock's sphere lies between it and the target
    bool rockAhead = false;   // a rock's sphere lies on the path ahead
    Vector3 rockCentre;
    bool tailThreat = false; // a hostile craft within kPilotTailRange inside the tail cone
    Vector3 threatPosition;
    Vector3 home; // where to loiter without a target: the middle of the field
};

enum class Evasion { None, Break, Jink };

// What the pilot remembers between steps.
struct PilotMemory {
    float breakOffLeft = 0; // seconds of break-off still to fly
    Vector3 breakOffFrom;   // the point flown away from
    float fireWait = 0;     // seconds until the next firing may be
    // Evasion: a hit or a tail threat, seen once the reaction time is up, starts a break (one hard
    // turn away) or a jink (a new direction every few tenths of a second).
    float reactLeft = -1; // seconds until a seen threat is acted on; below 0 none pending
    Vector3 threatFrom;   // where it came from
    Evasion evasion = Evasion::None;
    float evadeLeft = 0, evadeRest = 0, jinkLeft = 0;
    Vector3 evadeDirection;
    bool retreating = false; // turned away to recover its shield
    float extendLeft = 0;    // seconds of flying on after a close pass, before turning back
    // Aim: the target's velocity as taken in (late by the reaction time: a late lead), and an
    // error that drifts like a hand's (a wide pass), redrawn now and then.
    Vector3 seenVelocity;
    float aimRight = 0, aimUp = 0;         // radians of the error now
    float aimRightGoal = 0, aimUpGoal = 0; // and the one it drifts to
    float aimRedrawLeft = 0;               // seconds until the next goal
};

struct PilotOrders {
    float yaw = 0, pitch = 0; // radians for Player::yaw and Player::pitch, this step's share
    float throttle = 0;       // -10 to 10
    bool firePrimary = false, fireSecondary = false;
};

// The distance a shot of weapon flies at throttle, counting on at most kPilotShotSeconds of its
// life of kPilotShotSteps steps of seconds each.
float pilotReach(const PilotWeapon& weapon, float throttle, float seconds);

// Starts a break-off from point (world units): called when the craft bounced.
void pilotBounced(PilotMemory& memory, const Vector3& point);

// A shot hit the craft from point (world units): an evasion follows after the reaction time.
void pilotHit(PilotMemory& memory, const PilotTraits& traits, const Vector3& point);

// One step's decision. In order of priority: fly away from a bounce for a second; steer away
// from a rock on the path; evade (a break or a jink, per the personality's odds) once a hit or a
// tail threat has been taken in; turn away to recover below the retreat shield until the shield
// is back; chase the target's lead point (with the skill's aim error) to the firing distance,
// passing and extending when it comes too near, firing the weapon that suits the range when the
// aim point lies in the cone, within reach and kPilotFireRange, no rock between and energy pays
// for it, at most once a fireInterval; with no target, head home from beyond kPilotHomeRadius,
// else hold the course. Turns at most traits.turnRate · seconds. Counts memory's timers down.
PilotOrders decidePilot(const PilotView& view, PilotMemory& memory, const PilotTraits& traits,
                        RivalRandom& random);
