// SPDX-License-Identifier: MIT
// windowIcon.h -- the game's icon on its window, for the desktop's task bar and window switcher
#pragma once

// The generated icon image the window shows, relative to the working folder.
constexpr const char* kWindowIconPath = "Images/skarvion_icon.tga";

// Reads kWindowIconPath (a 32-bit TGA) and sets it as the current window's icon. A missing or
// unreadable image is reported as a texture is, and the window keeps the desktop's default icon.
void showWindowIcon();
