// SPDX-License-Identifier: MIT
// hud.cpp -- the HUD strip, its texts and the red-to-green ramp of the craft's readings
#include "view/hud.h"

#include "assets/textureCache.h"
#include "flight/LocalPlayer.h"

#include "shell/globals.h"
#include "shell/rivals.h"
#include "view/GLFont.h"

GLuint gHudTexture;
GLFont* gHudFont;
GLFont* gHudBigFont;

namespace {

constexpr int kStripHeight = 70; // pixels

void drawStrip(int width) {
    glBindTexture(GL_TEXTURE_2D, gHudTexture);
    glBegin(GL_QUADS);
    glColor3f(1, 1, 1);
    glTexCoord2f(0, 1);
    glVertex2i(0, 0);
    glTexCoord2f(1, 1);
    glVertex2i(width, 0);
    glTexCoord2f(1, 0);
    glVertex2i(width, kStripHeight);
    glTexCoord2f(0, 0);
    glVertex2i(0, kStripHeight);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
}

void setColour(const HudColour& c) {
    glColor3f(c.r, c.g, c.b);
}

void drawTexts(const HudReadings& r) {
    glColor3f(1, 0.05f, 0.05f);
    gHudFont->print(10, 10, "Frames per second: %d", framesPerSecond(r.frameSeconds));
    gHudFont->print(10, 40, "Current time: %2.2f", r.elapsedSeconds);

    glColor3f(0.6f, 0.6f, 0.6f);
    gHudFont->print(350, 5, "SPEED");
    gHudFont->print(650, 5, "SHIELD");
    gHudFont->print(950, 5, "ENERGY");

    setColour(rampColour(r.throttle * 0.1f)); // both speed numbers follow the throttle
    gHudBigFont->print(363, 25, "%2.0f", r.speed * 10);
    gHudBigFont->print(363, 45, "%2.0f", r.throttle * 10);
    setColour(rampColour(r.shield * 0.01f));
    gHudBigFont->print(665, 25, "%2.0f", r.shield);
    setColour(rampColour(r.energy * 0.01f));
    gHudBigFont->print(965, 25, "%2.0f", r.energy);
    if (rivalsInPlay())
        drawHudScores(rivalKills(), rivalLosses());
}

} // namespace

void drawHudScores(int kills, int losses) {
    glColor3f(0.6f, 0.6f, 0.6f);
    gHudFont->print(1090, 5, "KILLS");
    gHudFont->print(1190, 5, "LOSSES");
    glColor3f(1, 1, 1);
    gHudBigFont->print(1100, 25, "%2d", kills);
    gHudBigFont->print(1205, 25, "%2d", losses);
}

void initHudFrom(GLuint stripTexture) {
    gHudTexture = stripTexture;
    gHudFont = new GLFont("Comic Sans MS", 20);
    gHudBigFont = new GLFont("Comic Sans MS Bold", 26);
}

float hudClockSeconds(uint32_t nowTick, uint32_t startTick) {
    return float(uint32_t(nowTick - startTick)) * 0.001f;
}

int framesPerSecond(float frameSeconds) {
    return int(1 / frameSeconds + 0.5f);
}

HudColour rampColour(float k) {
    if (k > 1)
        k = 1;
    else if (k < 0)
        k = 0;
    return {1 - k, k, 0.05f};
}

void drawHudReadings(const HudReadings& readings) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, gScreenWidth, 0, gScreenHeight, -1, 1); // one unit a pixel, y up
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    drawStrip(gScreenWidth);
    drawTexts(readings);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

void initHud() {
    initHudFrom(getTexture(kHudImage));
}

void drawHud() {
    if (!gHudFont || !gHudBigFont || !gLocalPlayer)
        return; // before initHud there is nothing to draw with
    const LocalPlayer& craft = *gLocalPlayer;
    // gLastUpdateTick is the tick of this frame's simulation step (gNowMs as an integer).
    drawHudReadings({gFrameSeconds, hudClockSeconds(gLastUpdateTick, gStartTick), craft.speed,
                     craft.throttle, craft.shield, craft.energy});
}
