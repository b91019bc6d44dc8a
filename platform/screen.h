// SPDX-License-Identifier: MIT
// screen.h -- the size of the primary display and the cursor position on it
#pragma once

#include "platform/displayName.h" // gameDisplayName

#include <string>

struct ScreenPoint {
    int x; // pixels from the left edge
    int y; // pixels from the top edge (y grows downwards)
};

struct ScreenSize {
    int width;  // pixels
    int height; // pixels
};

// Size of the primary display in pixels (the primary monitor when the X server has several, else
// the whole X screen), read once, before any window exists, from the display GLUT will open (its
// -display option, else $DISPLAY). When no display can be opened it returns 1024 x 768 (GLUT then
// stops with its own message when it opens the window).
ScreenSize displaySize();

// Top-left corner of the primary display in X root-window pixels: (0, 0) but on some
// multi-monitor layouts. Where the game's window goes.
ScreenPoint displayOrigin();

// Cursor position in pixels of the primary display, origin at its top left (so it matches the
// game's window). Returns the display's centre when no display can be opened or the pointer is on
// another X screen.
ScreenPoint cursorPosition();
