// SPDX-License-Identifier: MIT
// rivalsDraw_test.cpp -- what the fight adds to the picture, in pixels: the HUD's kills and
// losses, a dead rival's burst, the line that offers a new craft
#include "flight/Burst.h"
#include "flight/LocalPlayer.h"
#include "shell/globals.h"
#include "match/respawn.h"
#include "match/rivals.h"
#include "tests/support/EglContext.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/TestGeometry.h"
#include "tests/support/pixels.h"
#include "tests/support/screenImage.h"
#include "view/GLFont.h"
#include "view/hud.h"
#include "view/respawnPrompt.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The width serves the HUD and prompt tests alike. The height is the HUD test's alone: the prompt
// draws in 400 rows and the burst in a 200 x 200 context.
constexpr int kWidth = 1300, kHeight = 120;

void clearToBlack() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// One unit is one pixel, with the origin at the window's bottom left. The matrix mode is left at
// model-view, so the caller can draw at once.
void windowPixels() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The wide tolerance admits the softened edges of letters. Red and blue must still lie within 8 of
// each other, which keeps tinted pixels from counting as grey.
bool greyText(const Rgba& c) {
    return nearColour(c, {153, 153, 153, 255}, 40) && std::abs(c.r - c.b) < 8;
}

} // namespace

TEST(RivalsHud, KillsAndLossesAtTheStripsRightOnlyWithRivals) {
    EglContext gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    gScreenWidth = kWidth;
    gScreenHeight = kHeight;
    initHudFrom(0);
    // With no texture the strip is plain white, so whatever is not white in the searched area was
    // drawn over it.
    gHudTexture = 0;
    struct Case {
        int rivals;
        bool scores;
    } cases[] = {{0, false}, {2, true}};
    for (const Case& c : cases) {
        FlightWorld world;
        startRivals(c.rivals);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        clearToBlack();
        drawHudReadings({0.017f, 1, 5, 5, 50, 50});
        const ScreenImage image = readScreen(kWidth, kHeight);
        // The search takes columns 1080 to the right edge and rows 0 to 70, counted from the
        // bottom as GL reads them.
        const Ink right = findInk(image, 1080, 0, kWidth, 70, [](const Rgba& p) {
            return !nearColour(p, {255, 255, 255, 255}, 30); // ink on the plain white strip
        });
        if (!c.scores) {
            EXPECT_EQ(right.count, 0) << "the HUD as it always was";
        } else {
            EXPECT_GT(right.count, 200);
            const Ink labels = findInk(image, 1080, 0, kWidth, 22, greyText);
            EXPECT_GT(labels.count, 60) << "grey labels along the bottom";
            // Eight columns past the start of the search, so the labels begin inside the area and
            // are not cut off by its left edge.
            EXPECT_GE(labels.left, 1088);
        }
        clearRivals();
    }
    // The fonts go while the context is still current, and the globals are cleared so that no
    // later test meets a freed font.
    delete gHudFont;
    delete gHudBigFont;
    gHudFont = gHudBigFont = nullptr;
}

TEST(RivalBurst, SpreadsAndFadesForASecond) {
    EglContext gl(200, 200);
    ASSERT_TRUE(gl.ok());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(80, 1, 0.1, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Blending is on before the first draw, so the last check can tell whether drawTransparent put
    // it back.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    Burst burst({0, 0, -10}, 0); // texture 0: plain white sprites
    // The sprite flying along +x, once clear of the others: its middle pixel, where the
    // projection puts it (200 pixels for 2 tan 40 degrees x 10 units across).
    auto spriteMiddle = [](const ScreenImage& image, float spread) {
        // The half view at 10 units is 10 tan 40 degrees, about 8.39, and covers 100 pixels. A
        // spread of 4 gives 100 + 47.7 + 0.5, cut to column 148.
        const int x = int(100 + 100 * spread / (10 * std::tan(40 * 3.14159265f / 180)) + 0.5f);
        return image.at(x, 100);
    };
    const float ages[] = {0.05f, 0.5f, 0.9f};
    int lastWidth = 0;
    for (float age : ages) {
        // Each age is reached from zero in one update, so the steps do not add up from one pass to
        // the next.
        burst.age = 0;
        burst.update(age);
        clearToBlack();
        burst.drawTransparent();
        const ScreenImage image = readScreen(200, 200);
        const Ink ink = findInk(image, 0, 0, 200, 200, notBlack);
        SCOPED_TRACE(age);
        EXPECT_GT(ink.count, 0);
        EXPECT_GT(ink.width(), lastWidth) << "spreads";
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3) << "around where the craft died";
        lastWidth = ink.width();
        // At 0.05 the sprites still overlap and their light adds up, so a single sprite cannot be
        // measured. At 0.5 the green expected is 127.5, at 0.9 it is 25.5.
        if (age > 0.4f) { // white sprites added onto black at the burst's opacity: a fade
            EXPECT_NEAR(spriteMiddle(image, burst.spread()).g, 255 * (1 - age), 6);
        }
    }
    // The last pass left the age at 0.9, so this step takes it to 1.1, past the burst's one
    // second.
    burst.update(0.2f);
    EXPECT_TRUE(burst.done());
    clearToBlack();
    burst.drawTransparent();
    EXPECT_EQ(findInk(readScreen(200, 200), 0, 0, 200, 200, notBlack).count, 0);
    GLboolean blend = GL_FALSE;
    glGetBooleanv(GL_BLEND, &blend);
    EXPECT_TRUE(blend) << "the blending is put back";
}

TEST(RespawnPrompt, CentredOnADarkBandOnceTheCraftIsDeadAndOnlyInFlight) {
    EglContext gl(kWidth, 400);
    ASSERT_TRUE(gl.ok());
    FlightWorld world;
    gScreenWidth = kWidth;
    gScreenHeight = 400;
    gMenuFont = new GLFont("Arial", 18);
    TestGeometry shape(0.5f);
    LocalPlayer craft(&shape, {}, {1, 0, 0});
    gLocalPlayer = &craft;
    const Rgba grey{128, 128, 128, 255};
    auto red = [](const Rgba& c) { return c.r > 150 && c.g < 80 && c.b < 80; };
    struct Case {
        bool inMenu, alive, promptFont, shown;
        int leastHeight; // pixels the capitals stand at least
    } cases[] = {{false, true, true, false, 0},
                 {true, false, true, false, 0},
                 {false, false, false, true, 10}, // before the prompt's font: the menu's
                 {false, false, true, true, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inMenu << c.alive << c.promptFont);
        if (c.promptFont)
            initRespawnPrompt();
        gInMenu = c.inMenu;
        craft.alive = c.alive;
        // Set again for each case, so the matrices do not depend on what the last prompt left
        // behind.
        windowPixels();
        glClearColor(0.5f, 0.5f, 0.5f, 1); // a bright scene behind the prompt
        glClear(GL_COLOR_BUFFER_BIT);
        drawRespawnPrompt();
        const ScreenImage image = readScreen(kWidth, 400);
        const Ink ink = findInk(image, 0, 0, kWidth, 400, red);
        EXPECT_TRUE(nearColour(image.at(5, 300), grey)) << "above the band, the scene as it was";
        if (!c.shown) {
            EXPECT_EQ(ink.count, 0);
            // Row 205 is where the band lies when the prompt shows, so grey here means that the
            // band is missing as well as the text.
            EXPECT_TRUE(nearColour(image.at(5, 205), grey));
            continue;
        }
        // Column 5 is far left of the centred line, so this reads the band itself and not a
        // letter.
        const Rgba band = image.at(5, 205);
        EXPECT_LT(band.g, 64) << "darkened behind the text " << band;
        EXPECT_GT(band.g, 16) << "but not blacked out " << band;
        EXPECT_GT(ink.count, 300);
        EXPECT_NEAR((ink.left + ink.right) / 2.0, kWidth / 2.0, 12) << "centred across";
        EXPECT_GE(ink.bottom, 190);
        EXPECT_LE(ink.top, 240);
        EXPECT_GE(ink.height(), c.leastHeight);
        EXPECT_GT(ink.width(), 400) << "the whole line";
        // Starts true, so a query that wrote nothing would fail the check below.
        GLboolean blend = GL_TRUE;
        glGetBooleanv(GL_BLEND, &blend);
        EXPECT_FALSE(blend) << "blending as it was";
    }
    gInMenu = true;
    delete gPromptFont;
    gPromptFont = nullptr;
    delete gMenuFont;
    gMenuFont = nullptr;
}
