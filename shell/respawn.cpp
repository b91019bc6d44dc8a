// SPDX-License-Identifier: MIT
// respawn.cpp -- Enter after death, and the line that offers it
#include "shell/respawn.h"

#include "flight/LocalPlayer.h"
#include "match/matchPlay.h"
#include "platform/gl.h"
#include "shell/gameEvents.h"
#include "shell/globals.h"
#include "shell/worldSetup.h"
#include "shell/wrecks.h"
#include "view/GLFont.h"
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

bool awaitingRespawn() {
    // An ended match shows its results instead: Enter there starts another match.
    return !gInMenu && gLocalPlayer && !gLocalPlayer->alive && !matchOver();
}

bool respawnOnKey(unsigned char key) {
    if (key != kEnterKey || !awaitingRespawn())
        return false;
    LocalPlayer* dead = gLocalPlayer;
    retireCraft(dead);
    gLocalPlayer = nullptr; // startFlight frees what gLocalPlayer holds: the wreck is not its
    startFlight();
    tellRespawn(*dead, *gLocalPlayer);
    return true;
}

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
