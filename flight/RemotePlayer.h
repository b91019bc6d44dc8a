// SPDX-License-Identifier: MIT
// RemotePlayer.h -- a craft flown from another machine: the controls its player sent for this
// step, applied as the local craft's keys and mouse look apply them, strafe included
#pragma once

#include "flight/Player.h"

// One step of a remote player's controls, in the numbers the local craft's controls make.
struct RemoteControls {
    float throttle = 0;       // commanded speed, clamped to -10 to 10
    int strafe = 0;           // -1 left, 0 none, 1 right
    int rollPresses = 0;      // Q (negative) and E (positive) presses this step
    float turnHorizontal = 0; // the mouse look's yaw this step, radians
    float turnVertical = 0;   // the mouse look's pitch this step, radians
    bool firePrimary = false;
    bool fireSecondary = false;
};

class RemotePlayer final : public Player {
  public:
    int place = -1;          // the player's place on the server: its match entrant's key
    RemoteControls controls; // the newest controls; all but the throttle count for one step

    RemotePlayer(Geometry* geometry_, const Vector3& position_, const Vector3& facing);

    // While alive: the controls (turns beyond the mouse look's dead zone, rolls of the roll
    // step, the throttle, the triggers), then the Player step, then the strafe as the local
    // craft's A and D: |throttle| x seconds sideways (against it for a negative throttle). All
    // but the throttle are then spent, as each press of the local craft's keys moves one step.
    void update(float seconds) override;
    void onHit(Projectile* shot, const Vector3& point) override; // dies below 0 shield
};
