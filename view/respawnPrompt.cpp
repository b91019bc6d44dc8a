// SPDX-License-Identifier: MIT
// respawnPrompt.cpp -- the line that offers a new craft after the player's died
#include "view/respawnPrompt.h"

#include "match/respawn.h"
#include "menu/menuGlobals.h"
#include "platform/gl.h"
#include "view/GLFont.h"
#include "view/viewGlobals.h"
#include "view/windowOverlay.h"

#include <cstring>

namespace {

// The prompt's width in pixels: where the raster position ends after drawing it with colour
// writes off. Measured once: the font never changes.
int promptWidth() {
    static int width = -1;
    if (width >= 0)
        return width;
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LIST_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glRasterPos2i(0, 0);
    glListBase(gMenuFont->listBase);
    glCallLists(GLsizei(std::strlen(kRespawnPrompt)), GL_UNSIGNED_BYTE, kRespawnPrompt);
    GLfloat end[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, end);
    glPopAttrib();
    width = int(end[0] + 0.5f);
    return width;
}

} // namespace

void drawRespawnPrompt() {
    if (!awaitingRespawn() || !gMenuFont)
        return;
    beginWindowOverlay();
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    const int x = (gScreenWidth - promptWidth()) / 2;
    glColor3f(1.0f, 0.1f, 0.1f); // the menu's label colour
    gMenuFont->printInt(x > 0 ? x : 0, gScreenHeight / 2, "%s", kRespawnPrompt);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    endWindowOverlay();
}
