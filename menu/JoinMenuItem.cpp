// SPDX-License-Identifier: MIT
// JoinMenuItem.cpp -- the corner's second button and where it sits
#include "menu/JoinMenuItem.h"

#include "shell/globals.h"

namespace {
// The Settings button's size and margin, one gap below it: the two read as one corner group.
constexpr int kWidth = 120, kHeight = 50;
constexpr int kMargin = 16; // pixels from the window's left edge, and above the Settings button
constexpr int kTopDrop = kMargin + kHeight + 10; // pixels from the window's top
} // namespace

void (*JoinMenuItem::opener)() = nullptr;

JoinMenuItem::JoinMenuItem() : MenuItem(0, 0, 0, 0, "Join") {}

void JoinMenuItem::activate() {
    if (opener)
        opener();
}

void JoinMenuItem::placeInWindow(int windowHeight) {
    left = kMargin;
    right = kMargin + kWidth;
    top = windowHeight - kTopDrop;
    bottom = top - kHeight;
}

JoinMenuItem* joinMenuItem() {
    static JoinMenuItem item;
    item.placeInWindow(gScreenHeight);
    return &item;
}
