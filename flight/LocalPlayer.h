// SPDX-License-Identifier: MIT
// LocalPlayer.h -- the craft flown from this machine: keys, mouse look, cockpit and crosshair
#pragma once

#include "flight/Player.h"

class Camera;

constexpr float kAimDistance = 10;  // world units from the craft to the crosshair
constexpr float kCrosshairArm = 1;  // half the length of each crosshair line
constexpr float kStrafeAmount = 20; // A and D's strafe amount; only its sign matters

class LocalPlayer final : public Player {
  public:
    Vector3 strafeDir;        // right, -right or zero: the sideways move of the next update
    Camera* camera = nullptr; // not owned; its offset turns with the craft. Without one the
                              // craft turns alone.
    // What the roll keys and the mouse look did since the last takeTurns: a connected game
    // sends them to the server, which flies the craft with them.
    struct Turns {
        int rollPresses = 0;  // Q negative, E positive
        float horizontal = 0; // radians of mouse-look yaw, beyond the dead zone
        float vertical = 0;   // radians of mouse-look pitch, likewise
    };
    Turns takeTurns(); // and starts counting afresh

    LocalPlayer(Geometry* geometry_, const Vector3& position_, const Vector3& facing);

    // The Player step, then, while alive, the strafe: |throttle| x seconds along strafeDir
    // (against it for a negative throttle), untested for collisions.
    void update(float seconds) override;
    // The cockpit: the mesh in eye coordinates, 0.4 below and 0.8 ahead of the eye, nose into
    // the screen, whatever the camera and the culling; only while visible and alive.
    void draw() override;
    void onHit(Projectile* shot, const Vector3& point) override; // dies below 0 shield

    // W, S throttle; A, D strafe; Q, E roll (either case); the rest is ignored, as is every key
    // once dead.
    void onKey(unsigned char key);
    void throttleUp();         // one step, at most 10
    void throttleDown();       // one step, at least -10
    void strafe(float amount); // toward right for a positive amount, -right for a negative one

    // Yaw by horizontal and pitch by vertical (radians), each only beyond the dead zone of
    // 0.001; the camera's offset turns along. Nothing once dead.
    void mouseLook(float horizontal, float vertical);

    // Yellow lines 10 units ahead of the craft along the three world axes, in world coordinates
    // under the camera's view. Leaves depth test and texturing off; drawn dead or alive. Drawing
    // side only: defined in view/craftDrawing.cpp.
    void drawCrosshair() const;

    // Q and E's roll by angle (radians) about forward, the camera's offset turned along.
    void rollWithCamera(float angle);

  private:
    Turns turns_;
};
