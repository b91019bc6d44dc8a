// SPDX-License-Identifier: MIT
// pause.h -- the flight standing still: P, the window losing its focus or being hidden
#pragma once

#include <cstdint>

constexpr const char* kPausedTitle = "Paused";

bool gamePaused();

// Stops the flight at tick (milliseconds, the clock's): from here no simulation step runs, the
// HUD clock stands, the sounds playing now hold, the pointer shows and the overlay is drawn.
// Only in flight; nothing when paused already. why is told to the game's listeners.
void pauseGame(const char* why, uint32_t tick);

// Goes on at tick: the step clock and the HUD clock move on by the time paused, so the next step
// is as long as it would have been without the pause; held sounds go on. Nothing when not paused.
void resumeGame(uint32_t tick);

// Called on every idle pass: a few times a second asks whether the window has lost the focus to
// another window, and pauses when it has.
void watchFocus(uint32_t tick);

// GLUT's window-status callback: a hidden or wholly covered window pauses the flight.
void onWindowStatus(int state);

// The overlay: the title, how to resume, open the settings or quit, and three buttons (Resume,
// Settings, Quit) in the menu's look, centred in the window. Restores the matrices and the depth
// test.
void drawPauseOverlay();

// Input while paused (the caller checks gamePaused): a left click at (x, y), GL window
// coordinates with y up; the focus moved up or down by a key or the controller; the focused
// button pressed (Enter, the controller's A). Each returns true when it took the input.
bool pauseOverlayClick(int x, int y);
void pauseOverlayMove(int rows); // -1 up, +1 down
void pauseOverlayActivate();
