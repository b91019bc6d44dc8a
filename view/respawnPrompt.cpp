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

GLFont* gPromptFont = nullptr;

namespace {

constexpr int kPromptHeight = 30;     // pixels: the prompt's font, larger than the menu's 18
constexpr int kBandBelow = 18;        // pixels of the dark band under the text's baseline
constexpr int kBandAbove = 42;        // and above it
constexpr float kBandOpacity = 0.65f; // the scene still shows through, dimmed
const GLFont* promptFont() {
    return gPromptFont ? gPromptFont : gMenuFont;
}

// The prompt's width in pixels: where the raster position ends after drawing it with colour
// writes off.
int promptWidth(const GLFont& font) {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LIST_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glRasterPos2i(0, 0);
    glListBase(font.listBase);
    glCallLists(GLsizei(std::strlen(kRespawnPrompt)), GL_UNSIGNED_BYTE, kRespawnPrompt);
    GLfloat end[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, end);
    glPopAttrib();
    return int(end[0] + 0.5f);
}

// A translucent black band across the window behind the text: readable over any scene.
void drawBand(int baseline) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0, 0, 0, kBandOpacity);
    glBegin(GL_QUADS);
    glVertex2i(0, baseline - kBandBelow);
    glVertex2i(gScreenWidth, baseline - kBandBelow);
    glVertex2i(gScreenWidth, baseline + kBandAbove);
    glVertex2i(0, baseline + kBandAbove);
    glEnd();
}

} // namespace

void initRespawnPrompt() {
    if (!gPromptFont)
        gPromptFont = new GLFont("Arial Bold", kPromptHeight);
}

void drawRespawnPrompt() {
    const GLFont* font = promptFont();
    if (!awaitingRespawn() || !font)
        return;
    beginWindowOverlay();
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    const int baseline = gScreenHeight / 2;
    drawBand(baseline);
    const int x = (gScreenWidth - promptWidth(*font)) / 2;
    glColor3f(1.0f, 0.1f, 0.1f); // the menu's label colour
    font->printInt(x > 0 ? x : 0, baseline, "%s", kRespawnPrompt);
    glPopAttrib();
    endWindowOverlay();
}
