// SPDX-License-Identifier: MIT
// JoinMenuItem.h -- the pre-flight menu's small Join button, under the Settings button in the
// window's top-left corner, away from the menu's columns
#pragma once

#include "menu/MenuItem.h"

// Opens the Join screen: what the shell gives it (the menu does not reach into the shell).
class JoinMenuItem final : public MenuItem {
  public:
    static void (*opener)(); // set once by the shell; null: the button does nothing

    JoinMenuItem();
    void activate() override;
    void placeInWindow(int windowHeight); // pixels, from the top-left corner as the window is now
};

// The one button, laid out for the window as it is now.
JoinMenuItem* joinMenuItem();
