// SPDX-License-Identifier: MIT
// serverLine.cpp -- the joined server's match over the menu
#include "view/serverLine.h"

#include "menu/menuGlobals.h"
#include "platform/gl.h"
#include "view/GLFont.h"
#include "view/viewGlobals.h"
#include "view/windowOverlay.h"

#include <cstring>

namespace {

constexpr int kBaselineBelowTop = 26; // pixels from the window's top edge to the baseline
constexpr int kBandBelow = 10;        // pixels of the band under the baseline
constexpr int kBandAbove = 26;        // and above it
constexpr float kBandOpacity = 0.6f;

// The text's width in pixels: where the raster position ends after drawing it with colour
// writes off.
int textWidth(const GLFont& font, const char* text) {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LIST_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glRasterPos2i(0, 0);
    glListBase(font.listBase);
    glCallLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    GLfloat end[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, end);
    glPopAttrib();
    return int(end[0] + 0.5f);
}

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
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0, 0, 0, kBandOpacity);
    glBegin(GL_QUADS);
    glVertex2i(0, baseline - kBandBelow);
    glVertex2i(gScreenWidth, baseline - kBandBelow);
    glVertex2i(gScreenWidth, baseline + kBandAbove);
    glVertex2i(0, baseline + kBandAbove);
    glEnd();
    const int x = (gScreenWidth - textWidth(*gMenuFont, text)) / 2;
    glColor3f(1, 1, 1);
    gMenuFont->printInt(x > 0 ? x : 0, baseline, "%s", text);
    glPopAttrib();
    endWindowOverlay();
}
