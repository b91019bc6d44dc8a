// SPDX-License-Identifier: MIT
// CornerMenuItem.cpp -- the corner's buttons and where they sit
#include "menu/CornerMenuItem.h"

#include "shell/globals.h"

namespace {
constexpr int kWidth = 120, kHeight = 50; // the label fits as in the menu's own buttons
constexpr int kMargin = 16;               // pixels from the window's top and left edges
constexpr int kGap = 10; // between two buttons of the corner: they read as one group
} // namespace

CornerMenuItem::CornerMenuItem(const char* label, int row)
    : MenuItem(0, 0, 0, 0, label), row_(row) {}

void CornerMenuItem::activate() {
    if (opener)
        opener();
}

void CornerMenuItem::placeInWindow(int windowHeight) {
    left = kMargin;
    right = kMargin + kWidth;
    top = windowHeight - kMargin - row_ * (kHeight + kGap);
    bottom = top - kHeight;
}

CornerMenuItem* settingsMenuItem() {
    static CornerMenuItem item("Settings", 0);
    item.placeInWindow(gScreenHeight);
    return &item;
}

CornerMenuItem* joinMenuItem() {
    static CornerMenuItem item("Join", 1);
    item.placeInWindow(gScreenHeight);
    return &item;
}
