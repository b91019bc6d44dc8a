// SPDX-License-Identifier: MIT
// windowMode.h -- full screen or a window of a size: the command line, else the settings
#pragma once

#include "platform/screen.h"

#include <optional>

struct WindowMode {
    bool fullscreen = true;
    int width = 0, height = 0; // pixels, when not full screen
};

// --windowed[=WIDTHxHEIGHT] or --fullscreen, for this run only: wins over the setting.
void requestWindowMode(const WindowMode& mode);

// The mode the window opens in: the command line's, else the settings' (full screen unless
// the player chose a window). A window without a size given takes the setting's size.
WindowMode windowModeInForce();

// Opens the game's window in the mode in force and sets the projection for its size.
void openWindowInMode(const char* title);

// Puts the open window into the settings' mode now (the settings screen changed it).
void applyWindowSetting();

// The mouse look's reference point in display pixels: the display's centre in full screen (the
// game's own), the window's centre when it is a window.
ScreenPoint mouseLookCentre();
