// SPDX-License-Identifier: MIT
// CornerMenuItem.h -- the pre-flight menu's small buttons in the window's top-left corner, away
// from the menu's columns: Settings, and Join under it
#pragma once

#include "menu/MenuItem.h"

// Opens a screen of the shell's: what the shell gives it (the menu does not reach into the shell).
class CornerMenuItem final : public MenuItem {
  public:
    using Opener = void (*)();

    // row 0 is the corner's top button, each next row one button lower.
    CornerMenuItem(const char* label, int row);
    void activate() override;
    void placeInWindow(int windowHeight); // pixels, from the top-left corner as the window is now

    Opener opener = nullptr; // set once by the shell; null: the button does nothing

  private:
    int row_;
};

// The buttons, laid out for the window as it is now.
CornerMenuItem* settingsMenuItem(); // opens the settings screen
CornerMenuItem* joinMenuItem();     // opens the Join screen
