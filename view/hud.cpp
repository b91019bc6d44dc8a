// SPDX-License-Identifier: MIT
// hud.cpp -- the HUD strip, its texts and the red-to-green ramp of the craft's readings
#include "view/hud.h"

#include "assets/textureCache.h"
#include "flight/LocalPlayer.h"

#include "scene/worldGlobals.h"
#include "view/viewGlobals.h"
#include "view/GLFont.h"

#include <cstdarg>
#include <cstdio>

// Turns the craft's readings into a list of placed, coloured texts and draws them over a textured
// strip. drawHud takes currentHudReadings, adds the standing line and passes both to
// drawHudReadings, which sets up a pixel projection, draws the strip and then the texts hudTexts
// made. The fonts and the texture are shared globals that initHud or initHudFrom must set first;
// until the fonts exist drawHud does nothing. drawHudScores sets up no projection of its own and
// relies on its caller's.
GLuint gHudTexture;
GLFont* gHudFont;
GLFont* gHudBigFont;

namespace {

constexpr int kStripHeight = 70;  // pixels
constexpr int kStandingDrop = 30; // pixels from the window's top to the standing line

void drawStrip(int width) {
    glBindTexture(GL_TEXTURE_2D, gHudTexture);
    glBegin(GL_QUADS);
    // White leaves the image's colours unchanged where the texture is multiplied by the current
    // colour.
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

// Lets the compiler check the arguments from the seventh on against the format, the sixth.
void add(HudTexts& texts, bool big, float x, float y, const HudColour& colour, const char* format,
         ...) __attribute__((format(printf, 6, 7)));
void add(HudTexts& texts, bool big, float x, float y, const HudColour& colour, const char* format,
         ...) {
    // A text beyond the array's 16 places is dropped silently. hudTexts adds at most 14: nine
    // readings and labels, four for the scores and the standing line.
    constexpr int kRoom = int(sizeof texts.item / sizeof texts.item[0]);
    if (texts.count >= kRoom)
        return;
    HudText& t = texts.item[texts.count++];
    t.big = big, t.x = x, t.y = y, t.colour = colour;
    va_list arguments;
    va_start(arguments, format);
    // A longer text is cut to 63 characters and its terminator; a formatting error leaves an empty
    // text.
    if (std::vsnprintf(t.text, sizeof t.text, format, arguments) < 0)
        t.text[0] = 0;
    va_end(arguments);
}

constexpr HudColour kRed{1, 0.05f, 0.05f};
constexpr HudColour kGrey{0.6f, 0.6f, 0.6f};
constexpr HudColour kWhite{1, 1, 1};

void addScores(HudTexts& texts, int kills, int losses) {
    add(texts, false, 1090, 5, kGrey, "KILLS");
    add(texts, false, 1190, 5, kGrey, "LOSSES");
    add(texts, true, 1100, 25, kWhite, "%2d", kills);
    add(texts, true, 1205, 25, kWhite, "%2d", losses);
}

void drawTexts(const HudTexts& texts) {
    for (int i = 0; i < texts.count; ++i) {
        // The text is already formatted, so it is printed through "%s": a percent sign in it must
        // not be read as a format again.
        const HudText& t = texts.item[i];
        glColor3f(t.colour.r, t.colour.g, t.colour.b);
        (t.big ? gHudBigFont : gHudFont)->print(t.x, t.y, "%s", t.text);
    }
}

} // namespace

void drawHudScores(int kills, int losses) {
    HudTexts texts;
    addScores(texts, kills, losses);
    drawTexts(texts);
}

HudTexts hudTexts(const HudReadings& r) {
    HudTexts texts;
    add(texts, false, 10, 10, kRed, "Frames per second: %d", framesPerSecond(r.frameSeconds));
    add(texts, false, 10, 40, kRed, "Current time: %2.2f", r.elapsedSeconds);
    add(texts, false, 350, 5, kGrey, "SPEED");
    add(texts, false, 650, 5, kGrey, "SHIELD");
    add(texts, false, 950, 5, kGrey, "ENERGY");
    // Full green at throttle 10, an even mix at 5, and red at 0 and in reverse, since rampColour
    // clamps below 0. The numbers are shown times ten, so 7.5 reads 75.
    const HudColour speed = rampColour(r.throttle * 0.1f); // both speed numbers follow the throttle
    add(texts, true, 363, 25, speed, "%2.0f", r.speed * 10);
    add(texts, true, 363, 45, speed, "%2.0f", r.throttle * 10);
    // A shield below 0 (the blow that killed the craft) reads 0: there is no negative shield.
    const float shield = r.shield < 0 ? 0 : r.shield;
    add(texts, true, 665, 25, rampColour(shield * 0.01f), "%2.0f", shield);
    add(texts, true, 965, 25, rampColour(r.energy * 0.01f), "%2.0f", r.energy);
    if (r.score.shown)
        addScores(texts, r.score.kills, r.score.losses);
    if (r.standing[0])
        add(texts, false, 10, float(gScreenHeight - kStandingDrop), kWhite, "%s", r.standing);
    return texts;
}

// Runs once: a second call would overwrite the only pointers to the fonts made by the first.
void initHudFrom(GLuint stripTexture) {
    gHudTexture = stripTexture;
    gHudFont = new GLFont(kHudFontFace, kHudFontHeight);
    gHudBigFont = new GLFont(kHudBigFontFace, kHudBigFontHeight);
}

float hudClockSeconds(uint32_t nowTick, uint32_t startTick) {
    return float(uint32_t(nowTick - startTick)) * 0.001f;
}

int framesPerSecond(float frameSeconds) {
    // The cast truncates, so adding 0.5 rounds: 0.0167 s gives 59.88 + 0.5 = 60.38, shown as 60. A
    // frame time of 0 must not reach this.
    return int(1 / frameSeconds + 0.5f);
}

HudColour rampColour(float k) {
    if (k > 1)
        k = 1;
    else if (k < 0)
        k = 0;
    // Red and green always add up to 1: k = 0.25 gives (0.75, 0.25, 0.05).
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

    // The strip goes first: with the depth test off, whatever is drawn later covers it.
    drawStrip(gScreenWidth);
    drawTexts(hudTexts(readings));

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

HudReadings currentHudReadings() {
    // Dereferenced unchecked; drawHud tests the pointer before calling. The score and the standing
    // line are not listed below, so they take their defaults, and gMatchScore is read at this
    // moment.
    const LocalPlayer& craft = *gLocalPlayer;
    // gLastUpdateTick is the tick of this frame's simulation step (gNowMs as an integer).
    return {gFrameSeconds, hudClockSeconds(gLastUpdateTick, gStartTick),
            craft.speed,   craft.throttle,
            craft.shield,  craft.energy};
}

void drawHud(const char* standing) {
    if (!gHudFont || !gHudBigFont || !gLocalPlayer)
        return; // before initHud there is nothing to draw with
    HudReadings readings = currentHudReadings();
    // A null standing becomes the empty text, which hudTexts leaves out; a long one is cut to 63
    // characters.
    std::snprintf(readings.standing, sizeof readings.standing, "%s", standing ? standing : "");
    drawHudReadings(readings);
}
