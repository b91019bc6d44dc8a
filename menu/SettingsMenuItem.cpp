// SPDX-License-Identifier: MIT
// SettingsMenuItem.cpp -- the corner button and where it sits
#include "menu/SettingsMenuItem.h"

#include "shell/globals.h"

namespace {
constexpr int kWidth = 120, kHeight = 50; // its label fits as in the menu's own buttons
constexpr int kMargin = 16;               // pixels from the window's top and left edges
} // namespace

void (*SettingsMenuItem::opener)() = nullptr;

SettingsMenuItem::SettingsMenuItem() : MenuItem(0, 0, 0, 0, "Settings") {}

void SettingsMenuItem::activate() {
    if (opener)
        opener();
}

void SettingsMenuItem::placeInWindow(int windowHeight) {
    left = kMargin;
    right = kMargin + kWidth;
    top = windowHeight - kMargin;
    bottom = top - kHeight;
}

SettingsMenuItem* settingsMenuItem() {
    static SettingsMenuItem item;
    item.placeInWindow(gScreenHeight);
    return &item;
}
