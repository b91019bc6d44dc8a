// SPDX-License-Identifier: MIT
// hudDraw_test.cpp -- the HUD strip and its texts in pixels
#include "shell/globals.h"
#include "tests/support/EglContext.h"
#include "tests/support/pixels.h"
#include "tests/support/screenImage.h"
#include "view/GLFont.h"
#include "view/hud.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Draws HUD readings into a test context and checks the pixels and GL state that result. Each test
// installs a strip texture through initHudFrom, sets up a scene, calls drawHudReadings and then
// reads the screen or queries GL. The expected pictures are printed with the same global HUD
// fonts, so those must exist before expectedPicture runs. The fixture owns the context and deletes
// the fonts after each test.
constexpr int kWidth = 1100, kHeight = 120;

// A texture of rows (bottom row first) of one colour each, filtered to the nearest texel.
GLuint rowsTexture(const std::vector<Rgba>& rows) {
    // One texel a row, always opaque: the alpha given in rows is ignored.
    std::vector<GLubyte> texels;
    for (const Rgba& c : rows)
        texels.insert(texels.end(), {GLubyte(c.r), GLubyte(c.g), GLubyte(c.b), 255});
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter needs mipmaps, and only level 0 is uploaded. Nearest filtering
    // also keeps a sharp edge between rows, which the strip test relies on.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, GLsizei(rows.size()), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

void clearToBlack() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The game's state around the HUD: a perspective view, lighting and depth test on.
void sceneState() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(80, double(kWidth) / kHeight, 0.1, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // An offset that is not the identity, so a model-view matrix lost by the HUD shows up when
    // compared.
    glTranslatef(1, 2, -3);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
}

class Hud : public testing::Test {
  protected:
    // As a member it is built before SetUp and destroyed after TearDown, which keeps the context
    // alive while the fonts are deleted.
    EglContext gl{kWidth, kHeight};

    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        gScreenWidth = kWidth;
        gScreenHeight = kHeight;
    }
    // The fonts' lists belong to this test's context: delete them while it is current.
    void TearDown() override {
        delete gHudFont;
        delete gHudBigFont;
        // Cleared so that the next test does not start with pointers to deleted fonts.
        gHudFont = gHudBigFont = nullptr;
    }
};

// One expected print: colour parts from 0 to 1, the big or the small HUD font, and the position in
// pixels from the bottom left.
struct Text {
    float r, g, b;
    bool big;
    float x, y;
    const char* text;
};

// What the HUD should look like on a black strip, drawn text by text.
ScreenImage expectedPicture(const std::vector<Text>& texts) {
    // This overwrites the framebuffer, so the picture under test must be read before the call. It
    // also leaves a flat projection with depth test and lighting off, which is why each case
    // starts again with sceneState.
    clearToBlack();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (const Text& t : texts) {
        glColor3f(t.r, t.g, t.b);
        (t.big ? gHudBigFont : gHudFont)->print(t.x, t.y, "%s", t.text);
    }
    return readScreen(kWidth, kHeight);
}

int differingPixels(const ScreenImage& a, const ScreenImage& b) {
    int count = 0;
    // Both images must have the same size, as b is indexed by a's pixel count.
    for (size_t i = 0; i < a.pixels.size(); ++i)
        count += !nearColour(a.pixels[i], b.pixels[i], 1);
    return count;
}

} // namespace

TEST_F(Hud, TextsInTheirFontsFormatsColoursAndPlaces) {
    // A black strip looks like the cleared background, so only the texts count as ink and
    // expectedPicture needs no strip.
    initHudFrom(rowsTexture({{0, 0, 0, 255}}));
    // The first reading is a frame time: 1 / 0.017 is 58.8, shown as 59. The third and fourth are
    // shown times ten, so 5 and 10 give 50 and 100, and 0.25 gives 2.5, printed as 2. Both speed
    // numbers take their colour from the fourth reading: 10 is green even where the third is only
    // 5.
    struct Case {
        HudReadings readings;
        std::vector<Text> texts;
    } cases[] = {
        {{0.017f, 12.5f, 5, 10, 50, -5},
         {{1, 0.05f, 0.05f, false, 10, 10, "Frames per second: 59"},
          {1, 0.05f, 0.05f, false, 10, 40, "Current time: 12.50"},
          {0.6f, 0.6f, 0.6f, false, 350, 5, "SPEED"},
          {0.6f, 0.6f, 0.6f, false, 650, 5, "SHIELD"},
          {0.6f, 0.6f, 0.6f, false, 950, 5, "ENERGY"},
          {0, 1, 0.05f, true, 363, 25, "50"},
          {0, 1, 0.05f, true, 363, 45, "100"},
          {0.5f, 0.5f, 0.05f, true, 665, 25, "50"},
          {1, 0, 0.05f, true, 965, 25, "-5"}}},
        {{0.001f, 0, 0.25f, 0, 100, 150},
         {{1, 0.05f, 0.05f, false, 10, 10, "Frames per second: 1000"},
          {1, 0.05f, 0.05f, false, 10, 40, "Current time: 0.00"},
          {0.6f, 0.6f, 0.6f, false, 350, 5, "SPEED"},
          {0.6f, 0.6f, 0.6f, false, 650, 5, "SHIELD"},
          {0.6f, 0.6f, 0.6f, false, 950, 5, "ENERGY"},
          {1, 0, 0.05f, true, 363, 25, " 2"}, // "%2.0f" pads to two places
          {1, 0, 0.05f, true, 363, 45, " 0"},
          {0, 1, 0.05f, true, 665, 25, "100"},
          {0, 1, 0.05f, true, 965, 25, "150"}}},
    };
    for (const Case& c : cases) {
        sceneState();
        clearToBlack();
        drawHudReadings(c.readings);
        const ScreenImage drawn = readScreen(kWidth, kHeight);
        // Two blank pictures would also match, so some text must be there first.
        EXPECT_GT(findInk(drawn).count, 1000);
        EXPECT_EQ(differingPixels(drawn, expectedPicture(c.texts)), 0) << c.texts[0].text;
    }
}

TEST_F(Hud, NumbersInTheRampColours) {
    initHudFrom(rowsTexture({{0, 0, 0, 255}}));
    // The ramp runs from red at 0 to green at full, with blue fixed at 0.05 (13 of 255). A shield
    // of 25 gives red 0.75 * 255 = 191 and green 0.25 * 255 = 64. Values outside the range, such
    // as -20 and 400, take the end colours.
    struct Case {
        HudReadings readings;
        Rgba speed, shield, energy; // the colours of the numbers
    } cases[] = {
        {{0.017f, 1, 10, 10, 100, 100}, {0, 255, 13, 255}, {0, 255, 13, 255}, {0, 255, 13, 255}},
        {{0.017f, 1, 0, 0, 50, 0}, {255, 0, 13, 255}, {128, 128, 13, 255}, {255, 0, 13, 255}},
        {{0.017f, 1, 12, 12, -20, 400}, {0, 255, 13, 255}, {255, 0, 13, 255}, {0, 255, 13, 255}},
        {{0.017f, 1, 5, 5, 25, 75}, {128, 128, 13, 255}, {191, 64, 13, 255}, {64, 191, 13, 255}},
    };
    for (const Case& c : cases) {
        sceneState();
        clearToBlack();
        drawHudReadings(c.readings);
        const ScreenImage image = readScreen(kWidth, kHeight);
        struct Number {
            int x, y;
            Rgba colour;
        } numbers[] = {
            {363, 25, c.speed}, {363, 45, c.speed}, {665, 25, c.shield}, {965, 25, c.energy}};
        // The two speed numbers are 20 rows apart and each box is 20 rows high, so neither box
        // takes in the other's ink.
        for (const Number& n : numbers) {
            // Above the labels (5 to 20) and clear of the neighbours.
            const Ink all = findInk(image, n.x - 5, n.y, n.x + 100, n.y + 20);
            const Ink coloured = findInk(image, n.x - 5, n.y, n.x + 100, n.y + 20,
                                         [&n](const Rgba& p) { return nearColour(p, n.colour); });
            EXPECT_GT(coloured.count, 30) << n.x << "," << n.y << " " << n.colour;
            // Equal counts mean that no inked pixel in the box has another colour.
            EXPECT_EQ(coloured.count, all.count) << n.x << "," << n.y << " " << n.colour;
        }
    }
}

TEST_F(Hud, StripOf70PixelsAlongTheBottom) {
    // The strip's texture coordinates put t = 1 at the bottom of the window: the image's last
    // row (red) along the bottom, its first row (blue) along the top.
    initHudFrom(rowsTexture({{0, 0, 255, 255}, {255, 0, 0, 255}}));
    sceneState();
    clearToBlack();
    drawHudReadings({0.017f, 1, 5, 5, 50, 50});
    // Two texels over 70 rows change at row 35: rows 2 and 30 are red, 40 and 69 blue, and row 70
    // is the first above the strip. The columns 0 and kWidth - 1 show that it reaches both edges.
    EXPECT_TRUE(nearColour(readPixel(1090, 2), {255, 0, 0, 255})) << readPixel(1090, 2);
    EXPECT_TRUE(nearColour(readPixel(kWidth - 1, 30), {255, 0, 0, 255}));
    EXPECT_TRUE(nearColour(readPixel(1090, 40), {0, 0, 255, 255})) << readPixel(1090, 40);
    EXPECT_TRUE(nearColour(readPixel(0, 69), {0, 0, 255, 255})) << readPixel(0, 69);
    EXPECT_TRUE(nearColour(readPixel(1090, 70), {0, 0, 0, 255})) << readPixel(1090, 70);

    // Without its image the strip is plain white.
    gHudTexture = 0;
    sceneState();
    clearToBlack();
    drawHudReadings({0.017f, 1, 5, 5, 50, 50});
    EXPECT_TRUE(nearColour(readPixel(1090, 35), {255, 255, 255, 255})) << readPixel(1090, 35);
}

TEST_F(Hud, LeavesTheSceneStateAsTheFrameExpects) {
    initHudFrom(rowsTexture({{40, 40, 40, 255}}));
    sceneState();
    // Switched off beforehand, so the checks below show that drawHudReadings turns both on itself
    // and does not merely restore what it found.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    GLfloat projection[16], modelView[16], after[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    drawHudReadings({0.017f, 1, 5, 5, 50, 50});
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    // Starting values that would fail the checks if a query wrote nothing.
    GLint bound = -1, mode = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(mode, GL_MODELVIEW);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(after[i], modelView[i]) << "model-view " << i;
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(after[i], projection[i]) << "projection " << i;
}

// A picture of the HUD to look at: build/test-artifacts/hud.png.
TEST_F(Hud, PictureForTheRecord) {
    // A gradient from (20, 30, 60) to (65, 90, 150). The first row lands at the top of the strip,
    // so it brightens downwards.
    std::vector<Rgba> rows;
    for (int i = 0; i < 16; ++i)
        rows.push_back({20 + 3 * i, 30 + 4 * i, 60 + 6 * i, 255});
    initHudFrom(rowsTexture(rows));
    sceneState();
    clearToBlack();
    drawHudReadings({0.017f, 83.27f, 7.2f, 8, 64, 31});
    const ScreenImage image = readScreen(kWidth, kHeight);
    std::vector<unsigned char> rgb;
    for (int y = image.height - 1; y >= 0; --y) // PNG rows run top-down
        for (int x = 0; x < image.width; ++x) {
            const Rgba c = image.at(x, y);
            rgb.insert(rgb.end(), {(unsigned char)c.r, (unsigned char)c.g, (unsigned char)c.b});
        }
    const std::string dir = std::string(SKARVION_BINARY_DIR) + "/test-artifacts";
    // The result is not checked because the folder may exist from an earlier run. If it cannot be
    // made, the write below fails and reports the path.
    mkdir(dir.c_str(), 0755);
    const std::string path = dir + "/hud.png";
    // The rows are packed without padding, so the stride is three bytes a pixel. Only the writing
    // is checked here, not the picture.
    EXPECT_NE(
        stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3), 0)
        << path;
}
