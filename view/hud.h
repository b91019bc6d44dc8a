// SPDX-License-Identifier: MIT
// hud.h -- the 2D overlay: the strip along the bottom with the frame rate, the clock and the
// local craft's readings
#pragma once

#include "platform/gl.h"
#include "scene/worldGlobals.h" // MatchScore

#include <cstdint>

class GLFont;

constexpr const char* kHudImage = "Images/hud1.tga";          // the strip's image
constexpr const char* kHudFontFace = "Comic Sans MS";         // the readings' font
constexpr int kHudFontHeight = 20;                            // pixels
constexpr const char* kHudBigFontFace = "Comic Sans MS Bold"; // the large readings' font
constexpr int kHudBigFontHeight = 26;                         // pixels

extern GLuint gHudTexture;  // texture of the strip; 0 draws it plain white; set by initHud
extern GLFont* gHudFont;    // owned; "Comic Sans MS", 20 pixels: the clock and the labels
extern GLFont* gHudBigFont; // owned; "Comic Sans MS Bold", 26 pixels: the craft's numbers

// Keeps the strip's texture and creates the two HUD fonts. Needs a current GL context. Run once.
void initHudFrom(GLuint stripTexture);

// Loads the strip's image (kHudImage) and creates the two HUD fonts. Run once.
void initHud();

// Draws the HUD for the local craft and this frame's clock, and standing (the match's line, ""
// for none) at the window's top left; nothing before initHud.
void drawHud(const char* standing = "");

// What one frame of the HUD shows.
struct HudReadings {
    float frameSeconds;   // seconds the last frame took (never 0)
    float elapsedSeconds; // seconds since the world was set up
    float speed;          // the craft's speed
    float throttle;       // its commanded speed, -10 to 10
    float shield;         // 0 to 100
    float energy;         // 0 to 100
    // The match's kills and losses, shown with rivals in play; unless given, the score as it is
    // when the readings are made.
    MatchScore score = gMatchScore;
    // A match's standing line, shown 30 pixels below the window's top; "": none.
    char standing[64] = "";
};

// Draws the strip and its texts over the frame, in window pixels from the bottom-left corner at
// fixed positions (a window narrower than 965 pixels cuts the energy reading off). Reads
// gScreenWidth and gScreenHeight and the HUD globals. Leaves depth test and lighting on,
// GL_TEXTURE_2D enabled, texture 0 bound and both matrices as they were.
void drawHudReadings(const HudReadings& readings);

// The clock shown: seconds from startTick to nowTick (millisecond ticks). The ticks are subtracted
// as 32-bit counts, so the clock stays right across the counter's wrap (every 49.7 days) and keeps
// its millisecond steps however long the machine has been up.
float hudClockSeconds(uint32_t nowTick, uint32_t startTick);

// With rivals in play: "KILLS" and "LOSSES" in grey right of the energy, the counts above them.
// Drawn by drawHudReadings inside its overlay.
void drawHudScores(int kills, int losses);

// The readings drawHud shows this frame: the local craft's and the clock's. Needs gLocalPlayer.
HudReadings currentHudReadings();

// The frame rate shown for a frame time (seconds): 1 / frameSeconds rounded to the nearest integer.
int framesPerSecond(float frameSeconds);

struct HudColour {
    float r, g, b;
};
// The colour of a reading at fraction k of full: red at 0 or below, green at 1 or above.
HudColour rampColour(float k);

// One text of the strip, formatted: what drawHudReadings prints where, in which font and colour.
struct HudText {
    bool big;         // in gHudBigFont, else in gHudFont
    float x, y;       // window pixels of the first character's origin
    HudColour colour; // the raster colour
    char text[64];    // cut to what fits
};
struct HudTexts {
    HudText item[16];
    int count = 0;
};
// The strip's texts for these readings in drawing order, the scores when score.shown, the
// standing line last (at the top left of a window gScreenHeight pixels high).
HudTexts hudTexts(const HudReadings& readings);
