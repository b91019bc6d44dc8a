// SPDX-License-Identifier: MIT
// serverLine_test.cpp -- the joined server's match over the menu: white, centred at the top on a
// dark band, the scene below as it was
#include "menu/menuGlobals.h"
#include "platform/gl.h"
#include "tests/support/EglContext.h"
#include "tests/support/pixels.h"
#include "tests/support/screenImage.h"
#include "view/GLFont.h"
#include "view/serverLine.h"
#include "view/viewGlobals.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 640, kHeight = 400;

TEST(ServerLine, WhiteAndCentredAtTheTopOnADarkBand) {
    EglContext gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    gScreenWidth = kWidth;
    gScreenHeight = kHeight;
    // The font in place is kept and put back at the end, because the test deletes the one it
    // makes.
    GLFont* const before = gMenuFont;
    gMenuFont = new GLFont("Arial", 18);
    const Rgba grey{128, 128, 128, 255};
    auto white = [](const Rgba& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    // The empty text goes through the same steps as the full one, but must leave neither letters
    // nor band.
    for (const char* text : {"", "server Belt Base: Teams, 20 kills"}) {
        SCOPED_TRACE(text);
        // The grey reads as 128, well under the 200 that counts as white, so neither the scene nor
        // its darkened part is taken for text.
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawServerLine(text);
        const ScreenImage image = readScreen(kWidth, kHeight);
        const Ink ink = findInk(image, 0, 0, kWidth, kHeight, white);
        EXPECT_TRUE(nearColour(image.at(5, kHeight / 2), grey)) << "the scene below untouched";
        if (!*text) {
            EXPECT_EQ(ink.count, 0);
            // Twenty rows below the top is inside the band when there is a text, so grey here
            // shows that no band was drawn.
            EXPECT_TRUE(nearColour(image.at(5, kHeight - 20), grey));
            continue;
        }
        const Rgba band = image.at(5, kHeight - 20);
        EXPECT_LT(band.g, 70) << "darkened behind the text " << band;
        EXPECT_GT(ink.count, 200);
        EXPECT_NEAR((ink.left + ink.right) / 2.0, kWidth / 2.0, 12) << "centred across";
        EXPECT_GE(ink.bottom, kHeight - 40) << "at the top";
        EXPECT_GT(ink.width(), 200) << "the whole line";
        // Starts false, so only an answer from GL can satisfy the check.
        GLboolean depth = GL_FALSE;
        glGetBooleanv(GL_DEPTH_TEST, &depth);
        EXPECT_TRUE(depth) << "the depth test back on";
    }
    delete gMenuFont;
    gMenuFont = before;
}

} // namespace
