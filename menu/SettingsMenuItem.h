// SPDX-License-Identifier: MIT
// SettingsMenuItem.h -- the pre-flight menu's small Settings button, in the window's top-left
// corner, away from the menu's columns
#pragma once

#include "menu/MenuItem.h"

// Opens the settings screen: what the shell gives it (the menu does not reach into the shell).
class SettingsMenuItem final : public MenuItem {
  public:
    static void (*opener)(); // set once by the shell; null: the button does nothing

    SettingsMenuItem();
    void activate() override;
    void placeInWindow(int windowHeight); // pixels, from the top-left corner as the window is now
};

// The one button, laid out for the window as it is now.
SettingsMenuItem* settingsMenuItem();
