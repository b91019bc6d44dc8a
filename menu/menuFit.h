// SPDX-License-Identifier: MIT
// menuFit.h -- how the menu's layout sits in a window: as laid out when the window holds it,
// scaled down uniformly from the window's top-left corner when it is smaller
#pragma once

constexpr int kMenuLayoutWidth = 1205; // pixels: the layout's right edge (the fifth column's)
constexpr int kMenuLayoutHeight = 750; // pixels: from the window's top to OK's bottom

// Window = layout x scale + shift, for both axes (GL window coordinates, y up).
struct MenuFit {
    float scale = 1;  // 1, or less than 1 when the window is smaller than the layout
    float shiftX = 0; // pixels
    float shiftY = 0; // pixels
};

// The fit of a layout built for a window layoutTop pixels high (its first row 150 pixels below
// layoutTop) in a window of windowWidth x windowHeight pixels. When the whole layout lies
// inside the window as built, the items stay where they are (scale 1, no shift), as they always
// did, also after a resize. Otherwise the layout is scaled by the largest factor up to 1 that
// shows all of it and its top-left corner put at the window's. A window of no size gets scale 1.
MenuFit fitMenu(int windowWidth, int windowHeight, int layoutTop);

// A point of the window (x, y: pixels, y up) in layout coordinates, rounded to the nearest pixel:
// a click is tested against the items' own rectangles there.
void windowToLayout(const MenuFit& fit, int x, int y, int& layoutX, int& layoutY);
