// SPDX-License-Identifier: MIT
// respawnPrompt.cpp -- the line that offers a new craft after the player's died
#include "view/respawnPrompt.h"

#include "match/respawn.h"
#include "menu/menuGlobals.h"
#include "platform/gl.h"
#include "view/GLFont.h"
#include "view/viewGlobals.h"
#include "view/windowOverlay.h"

GLFont* gPromptFont = nullptr;

namespace {

constexpr int kBandBelow = 18;        // pixels of the dark band under the text's baseline
constexpr int kBandAbove = 42;        // and above it
constexpr float kBandOpacity = 0.65f; // the scene still shows through, dimmed
bool promptWanted = false; // initRespawnPromptWhenNeeded was called: made at its first use

const GLFont* promptFont() {
    if (!gPromptFont && promptWanted)
        initRespawnPrompt();
    return gPromptFont ? gPromptFont : gMenuFont;
}

} // namespace

void initRespawnPrompt() {
    if (!gPromptFont)
        gPromptFont = new GLFont(kPromptFontFace, kPromptFontHeight);
}

void initRespawnPromptWhenNeeded() {
    promptWanted = true;
}

void drawRespawnPrompt() {
    if (!awaitingRespawn())
        return;
    const GLFont* font = promptFont();
    if (!font)
        return;
    beginWindowOverlay();
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    const int baseline = gScreenHeight / 2;
    drawBand(baseline, kBandBelow, kBandAbove, kBandOpacity);
    const int x = (gScreenWidth - font->width(kRespawnPrompt)) / 2;
    glColor3f(1.0f, 0.1f, 0.1f); // the menu's label colour
    font->printInt(x > 0 ? x : 0, baseline, "%s", kRespawnPrompt);
    glPopAttrib();
    endWindowOverlay();
}
