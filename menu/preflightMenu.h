// SPDX-License-Identifier: MIT
// preflightMenu.h -- building, clicking and drawing the pre-flight menu
#pragma once

class GLFont;

constexpr const char* kMenuFontFace = "Arial"; // the labels' font
constexpr int kMenuFontHeight = 18;            // pixels

// Creates the menu font and every item, laid out from the top of the window as it is now; the
// first item of each of the design's columns starts highlighted, the match's groups show the
// choices held (gSelectedMode, gSelectedLimit, gSelectedSkill). Needs a current GL context (the
// font).
void buildMenu();

// The items alone, as buildMenu lays them out, without the font.
void buildMenuItems();

// Offers a click at (x, y), GL window coordinates with y up, taken back into the layout when the
// menu is drawn scaled (menuFit.h), to the items column by column and OK last; at most one item
// takes it.
void menuClick(int x, int y);

// Draws every item over the frame in a pixel-exact orthographic overlay, scaled down to fit a
// window smaller than the layout; then the columns' headings, the match's group labels, the
// facts of the chosen ship and weapons and the keyboard's focus. Restores the matrices and the
// depth test.
void drawMenu();

// The font the items' labels are drawn in: a smaller one while a window under the layout's
// size draws the menu scaled down, gMenuFont otherwise. Borrowed; null before buildMenu.
const GLFont* menuLabelFont();

// Frees the smaller label fonts made so far: their glyph lists belong to the GL context that made
// them (a world built on another context makes its own).
void freeScaledMenuFonts();
