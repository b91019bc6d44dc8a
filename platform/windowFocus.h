// SPDX-License-Identifier: MIT
// windowFocus.h -- whether the game's window has the keyboard focus, asked of the X server
#pragma once

enum class WindowFocus {
    Here,      // the game's window (or a window inside it, or the frame around it) has it
    Elsewhere, // another window has it: the player turned to something else
    Unknown,   // no window has it as such (focus follows the pointer), or there is no display
};

// Asks the X server where the keyboard focus is now, one round trip. The game's window is the
// window of the current GLX drawable (GLUT's); Unknown without a current context.
WindowFocus gameWindowFocus();
