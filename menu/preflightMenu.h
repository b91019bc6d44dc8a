// SPDX-License-Identifier: MIT
// preflightMenu.h -- building, clicking and drawing the pre-flight menu
#pragma once

constexpr const char* kMenuFontFace = "Arial"; // the labels' font
constexpr int kMenuFontHeight = 18;            // pixels

// Creates the menu font and every item, laid out from the top of the window as it is now; the
// first item of each column starts highlighted. Needs a current GL context (the font).
void buildMenu();

// The items alone, as buildMenu lays them out, without the font.
void buildMenuItems();

// Offers a click at (x, y), GL window coordinates with y up, to the items column by column and
// OK last; at most one item takes it.
void menuClick(int x, int y);

// Draws every item over the frame in a pixel-exact orthographic overlay; restores the matrices
// and the depth test.
void drawMenu();
