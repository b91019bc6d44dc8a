// SPDX-License-Identifier: MIT
// menuFit.cpp -- the menu's scale and shift for a window, and a click taken back to the layout
#include "menu/menuFit.h"

#include <algorithm>
#include <cmath>

MenuFit fitMenu(int windowWidth, int windowHeight, int layoutTop) {
    MenuFit fit;
    if (windowWidth <= 0 || windowHeight <= 0)
        return fit;
    const int layoutBottom = layoutTop - kMenuLayoutHeight;
    if (windowWidth >= kMenuLayoutWidth && layoutBottom >= 0 && layoutTop <= windowHeight)
        return fit; // the layout is whole where it was built
    fit.scale = std::min(
        {1.0f, float(windowWidth) / kMenuLayoutWidth, float(windowHeight) / kMenuLayoutHeight});
    // The layout's top (layoutTop) goes to the window's top.
    fit.shiftY = float(windowHeight) - float(layoutTop) * fit.scale;
    return fit;
}

void windowToLayout(const MenuFit& fit, int x, int y, int& layoutX, int& layoutY) {
    layoutX = int(std::lround((float(x) - fit.shiftX) / fit.scale));
    layoutY = int(std::lround((float(y) - fit.shiftY) / fit.scale));
}
