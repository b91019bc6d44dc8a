// SPDX-License-Identifier: MIT
// glFont_test.cpp -- bitmap text as it lands in pixels and where it leaves the raster position
#include "platform/bitmapFont.h"
#include "tests/support/EglContext.h"
#include "tests/support/pixels.h"
#include "tests/support/screenImage.h"
#include "view/GLFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int kWidth = 256, kHeight = 64;

// One GL unit a pixel, origin at the bottom left, nothing but the raster colour on the glyphs.
void setPixelView() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
}

struct RasterPosition {
    float x, y;
};

RasterPosition rasterPosition() {
    GLfloat p[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, p);
    return {p[0], p[1]};
}

// Draws text through the font's lists from (x, y) and returns where the raster position ends.
RasterPosition drawLists(const GLFont& font, float x, float y, const std::string& text) {
    glListBase(font.listBase);
    glRasterPos2f(x, y);
    glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.data());
    glListBase(0);
    return rasterPosition();
}

// The pixels one character's list moves the raster position.
float advanceOf(const GLFont& font, unsigned char code) {
    return drawLists(font, 10, 10, std::string(1, char(code))).x - 10;
}

} // namespace

TEST(GLFont, NonCharactersDrawNothingAndLeaveTheRasterPosition) {
    EglContext gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    GLFont font("Arial", 20);
    // 255 is empty by design; the control codes and the code page's unassigned codes are no
    // characters either.
    for (int code : {255, 0, 9, 10, 13, 31, 127, 0x81, 0x8D, 0x9D}) {
        setPixelView();
        const RasterPosition end = drawLists(font, 20.5f, 30, std::string(3, char(code)));
        EXPECT_FLOAT_EQ(end.x, 20.5f) << code;
        EXPECT_FLOAT_EQ(end.y, 30) << code;
        EXPECT_EQ(findInk(readScreen(kWidth, kHeight)).count, 0) << code;
    }
}

TEST(GLFont, AdvancesAreArialsWidthsAndAddUp) {
    EglContext gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    GLFont font("Arial", 20);
    setPixelView();
    // Arial's advance widths in font units of 2048 to the em (Liberation Sans shares them): at
    // 20 pixels to the em each glyph moves the pen by width * 20 / 2048, hinted to whole pixels
    // (Liberation's hinting narrows the H from 14.4 to 13).
    struct Case {
        unsigned char code;
        int units;
    } cases[] = {{' ', 569},  {'.', 569}, {'0', 1139}, {'7', 1139},  {'A', 1366}, {'H', 1479},
                 {'W', 1933}, {'i', 455}, {'m', 1706}, {0xE9, 1139}, {0x80, 1139}}; // é, €
    std::string text;
    float sum = 0;
    for (const Case& c : cases) {
        const float advance = advanceOf(font, c.code);
        EXPECT_NEAR(advance, c.units * 20.0f / 2048, 1.5f) << "code " << int(c.code);
        EXPECT_EQ(advance, std::floor(advance)) << "hinted to whole pixels: " << int(c.code);
        text += char(c.code);
        sum += advance;
    }
    text += '\xff'; // adds nothing
    const RasterPosition end = drawLists(font, 3, 20, text);
    EXPECT_FLOAT_EQ(end.x, 3 + sum);
    EXPECT_FLOAT_EQ(end.y, 20);
}

TEST(GLFont, GlyphsStandUprightOnTheBaseline) {
    EglContext gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    GLFont font("Arial", 20);
    // Arial's capitals are 0.716 em tall: 14 pixels at 20.
    setPixelView();
    font.print(20, 20, "H");
    const Ink h = findInk(readScreen(kWidth, kHeight));
    EXPECT_EQ(h.bottom, 20) << "sits on the baseline";
    EXPECT_NEAR(h.height(), 14, 1);
    EXPECT_GE(h.left, 20);
    EXPECT_LE(h.left, 23) << "a small left side bearing";

    setPixelView();
    font.print(20, 20, "T");
    const ScreenImage t = readScreen(kWidth, kHeight);
    const Ink tInk = findInk(t);
    const Ink topRow = findInk(t, 0, tInk.top, kWidth, tInk.top + 1);
    const Ink bottomRow = findInk(t, 0, tInk.bottom, kWidth, tInk.bottom + 1);
    EXPECT_GT(topRow.width(), 3 * bottomRow.width()) << "the bar of the T is at the top";

    setPixelView();
    font.print(20, 20, "g");
    EXPECT_LT(findInk(readScreen(kWidth, kHeight)).bottom, 17) << "the descender hangs below";
}

TEST(GLFont, TextTakesTheColourCurrentWhenTheRasterPositionIsSet) {
    EglContext gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    GLFont font("Arial", 20);
    auto red = [](const Rgba& c) { return nearColour(c, {255, 0, 0, 255}); };

    setPixelView();
    glColor3f(1, 0, 0);
    glListBase(font.listBase);
    glRasterPos2f(10, 20);
    glColor3f(0, 1, 0); // too late for this text
    glCallLists(4, GL_UNSIGNED_BYTE, "HHHH");
    glListBase(0);
    ScreenImage image = readScreen(kWidth, kHeight);
    EXPECT_GT(findInk(image, 0, 0, kWidth, kHeight, red).count, 100);
    EXPECT_EQ(findInk(image, 0, 0, kWidth, kHeight, red).count, findInk(image).count);

    // print sets the raster position itself, so the colour before the call is the text's; the
    // colour, the raster position and the list base are as before afterwards.
    setPixelView();
    glColor3f(1, 0, 0);
    glListBase(7);
    glRasterPos2f(200, 40);
    font.print(10, 20, "HH");
    font.printInt(100, 20, "HH");
    image = readScreen(kWidth, kHeight);
    EXPECT_EQ(findInk(image, 0, 0, kWidth, kHeight, red).count, findInk(image).count);
    EXPECT_EQ(findInk(image, 0, 0, 100, kHeight).count,
              findInk(image, 90, 0, kWidth, kHeight).count)
        << "print and printInt draw the same text";
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1);
    EXPECT_FLOAT_EQ(colour[1], 0);
    GLint base = 0;
    glGetIntegerv(GL_LIST_BASE, &base);
    EXPECT_EQ(base, 7);
    EXPECT_FLOAT_EQ(rasterPosition().x, 200);
    EXPECT_FLOAT_EQ(rasterPosition().y, 40);
}

TEST(GLFont, PrintFormatsAndCutsAt255Characters) {
    EglContext gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    GLFont font("Arial", 20);
    // Code 255 draws nothing and does not move, so padding with it puts the "H" after it at the
    // origin -- when the H is within the first 255 characters.
    const std::string pad254(254, '\xff'), pad255(255, '\xff');
    setPixelView();
    font.print(20, 20, "%s%s", pad254.c_str(), "H");
    const Ink kept = findInk(readScreen(kWidth, kHeight));
    EXPECT_GT(kept.count, 0) << "the 255th character is drawn";
    EXPECT_LE(kept.left, 23);

    setPixelView();
    font.print(20, 20, "%s%s", pad255.c_str(), "H");
    EXPECT_EQ(findInk(readScreen(kWidth, kHeight)).count, 0) << "the 256th is cut";

    setPixelView();
    font.print(20, 20, "%d", 42);
    const int fortyTwo = findInk(readScreen(kWidth, kHeight)).count;
    setPixelView();
    font.print(20, 20, "42");
    EXPECT_EQ(findInk(readScreen(kWidth, kHeight)).count, fortyTwo);

    setPixelView();
    const char* none = nullptr;
    // A null format on purpose: the font must draw nothing rather than read through it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    font.print(20, 20, none);
    font.printInt(20, 20, none);
#pragma GCC diagnostic pop
    EXPECT_EQ(findInk(readScreen(kWidth, kHeight)).count, 0);
}

TEST(GLFont, BoldFaceDrawsHeavierStrokes) {
    EglContext gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    GLFont regular("Comic Sans MS", 26);
    GLFont bold("Comic Sans MS Bold", 26);
    setPixelView();
    regular.print(10, 20, "HHHH");
    const int regularInk = findInk(readScreen(kWidth, kHeight)).count;
    setPixelView();
    bold.print(10, 20, "HHHH");
    const int boldInk = findInk(readScreen(kWidth, kHeight)).count;
    EXPECT_GT(regularInk, 100);
    EXPECT_GT(boldInk, regularInk * 5 / 4);
}

TEST(GLFont, MissingGlyphDrawsTheFontsBox) {
    EglContext gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    GLFont comic("Comic Sans MS", 26); // Comic Neue has no OE ligature (code 0x8C)
    setPixelView();
    comic.print(20, 20, "\x8c");
    const Ink box = findInk(readScreen(kWidth, kHeight));
    EXPECT_GT(box.count, 20);
    EXPECT_GT(advanceOf(comic, 0x8C), 5);
}

TEST(GLFont, UnbuildableFontDrawsNothingAndSaysSoOnce) {
    EglContext gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    for (int height : {0, -20, kMaxFontPixelHeight + 1}) {
        testing::internal::CaptureStderr();
        GLFont font("Arial", height);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "Font \"Arial\" at " + std::to_string(height) +
                            " pixels cannot be built: its text is not drawn\n");
        setPixelView();
        const RasterPosition end = drawLists(font, 10, 20, "HHHH");
        EXPECT_FLOAT_EQ(end.x, 10) << height;
        font.print(10, 20, "HHHH");
        EXPECT_EQ(findInk(readScreen(kWidth, kHeight)).count, 0) << height;
    }
}
