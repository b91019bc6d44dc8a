// SPDX-License-Identifier: MIT
// playerInput.h -- input events turned into the game's actions through the player's bindings,
// and the screen that takes them: the settings screen, the pause overlay, the menu or the flight
#pragma once

#include "controls/Action.h"
#include "controls/Input.h"

#include <cstdint>

// One press or release of a key, mouse button or controller button, from the GLUT handlers or
// the controllers. Escape is not among them: it quits before it gets here.
void routeInput(const Input& input, bool pressed);

// Does action in flight: the throttle, strafe and roll steps, the weapons, the pause, Enter
// after death, the drawing toggles. Nothing in the menu; only the pause while paused.
void performAction(Action action);

// Whether an input bound to action is held down now (hold-to-fire reads it).
bool actionHeld(Action action);
void releaseEveryAction(); // the window lost its keys: no key-up will come for those held

// Once an idle pass: reads the controllers (presses, plugging, sticks), watches the focus, and
// shows the pointer outside the flight and hides it over the flight.
void pollPlayerInput(uint32_t tick);

// In flight after the step: with hold-to-fire on, fires each weapon whose input is held.
void fireHeldWeapons();

struct StickTurn {
    float horizontal, vertical; // as the mouse look takes them: radians a pass
};
// The sticks' part of the turn: the left stick as a turn rate, like the cursor's offset, full
// travel as far as the cursor at the display's edge.
StickTurn stickTurn();

// The right stick past half its travel left or right strafes that way, each pass it is held.
void stickStrafe();

// GLUT's motion callbacks (window pixels, y down): where the controller's A clicks in the menu.
void onPointerMove(int x, int y);

// A stick's value (-1 to 1) past the dead zone (0 to 0.9 of the travel), scaled back to -1 to 1
// and raised to curve (1 linear and up) with its sign kept; 0 inside the dead zone.
float stickResponse(float value, float deadZone, float curve);

// The mouse look's turn from the cursor offset's turn: times the sensitivity, the pitch
// inverted if asked.
float sensitiveTurn(float turn, float sensitivity);
