// screen.h -- the size of the primary display and the cursor position on it
#pragma once

struct ScreenPoint {
    int x; // pixels from the left edge
    int y; // pixels from the top edge (y grows downwards)
};

struct ScreenSize {
    int width;  // pixels
    int height; // pixels
};

// Size of the primary display in pixels, readable before any window exists. When no display can
// be opened it returns 1024 x 768 (GLUT then stops with its own message when it opens the window).
ScreenSize displaySize();

// Cursor position in screen pixels, origin at the top left of the display. Returns the display's
// centre when no display can be opened or the pointer is on another screen.
ScreenPoint cursorPosition();
