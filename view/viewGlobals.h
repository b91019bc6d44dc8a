// SPDX-License-Identifier: MIT
// viewGlobals.h -- the shared state the drawing reads: the window's size and clip distances, the
// chase camera and the frame's times. Defined with the rest of the game's globals in the shell.
#pragma once

#include <cstdint>

class Camera;

// Screen, window and input. The sizes start as the display's, read before the window exists.
extern int gScreenWidth;  // pixels; current window width, set again by onReshape
extern int gScreenHeight; // pixels; current window height, set again by onReshape
extern const int
    gScreenCentreX; // pixels; display width / 2, the mouse-look reference, never changes
extern const int gScreenCentreY; // pixels; display height / 2 (y down), never changes
extern const float gNearPlane;   // world units; 0.1, near clip distance
extern const float gFarPlane;    // world units; 200, far clip distance

// Time, from the millisecond tick.
extern uint32_t gLastTick;  // ms tick at the end of the previous frame-time measure (onDisplay)
extern float gFrameSeconds; // seconds; the last frame's duration plus 1 ms (onDisplay)
extern float gNowMs;        // ms tick of the current simulation step, as a float (onIdle)
extern float gLastUpdateMs; // ms tick of the previous simulation step, as a float (onIdle)
extern uint32_t gLastUpdateTick; // the same tick as an integer: the step is measured from it
extern float gStartMs;           // ms tick when the world was set up (initGame), as a float
extern uint32_t gStartTick;      // the same tick as an integer: the HUD clock counts from it

// The view of the world.
extern Camera* gCamera; // owned; the chase camera following gLocalPlayer
