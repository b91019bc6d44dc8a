// SPDX-License-Identifier: MIT
// serverLine.cpp -- the joined server's match over the menu
#include "view/serverLine.h"

#include "menu/menuGlobals.h"
#include "platform/gl.h"
#include "view/GLFont.h"
#include "view/viewGlobals.h"
#include "view/windowOverlay.h"

namespace {

constexpr int kBaselineBelowTop = 26; // pixels from the window's top edge to the baseline
constexpr int kBandBelow = 10;        // pixels of the band under the baseline
constexpr int kBandAbove = 26;        // and above it
constexpr float kBandOpacity = 0.6f;

} // namespace

void drawServerLine(const char* text) {
    if (!gMenuFont || !text || !*text)
        return;
    beginWindowOverlay();
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    const int baseline = gScreenHeight - kBaselineBelowTop;
    drawBand(baseline, kBandBelow, kBandAbove, kBandOpacity);
    const int x = (gScreenWidth - gMenuFont->width(text)) / 2;
    glColor3f(1, 1, 1);
    gMenuFont->printInt(x > 0 ? x : 0, baseline, "%s", text);
    glPopAttrib();
    endWindowOverlay();
}
