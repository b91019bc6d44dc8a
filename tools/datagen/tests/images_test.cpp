// SPDX-License-Identifier: MIT
// images_test.cpp -- every image: TGA header as the game accepts it, size, depth and look
#include <cmath>

#include <gtest/gtest.h>

#include "dataFolder.h"

namespace {

struct ImageCase {
    const char* file;
    int width, height, bits;
};

const ImageCase kImages[] = {
    {"Images/titanium.tga", 512, 512, 24},       {"Images/ast01.tga", 256, 256, 24},
    {"Images/ast02.tga", 256, 256, 24},          {"Images/ast03.tga", 256, 256, 24},
    {"Images/hud1.tga", 1024, 64, 32},           {"Images/sky_ft.tga", 1024, 1024, 24},
    {"Images/sky_bk.tga", 1024, 1024, 24},       {"Images/sky_lf.tga", 1024, 1024, 24},
    {"Images/sky_rt.tga", 1024, 1024, 24},       {"Images/sky_up.tga", 1024, 1024, 24},
    {"Images/sky_dn.tga", 1024, 1024, 24},       {"Images/plasma_ball.tga", 128, 128, 32},
    {"Images/energy_ball.tga", 128, 128, 32},    {"Images/blue_ball.tga", 128, 128, 32},
    {"Images/lightning_ball.tga", 128, 128, 32}, {"Images/cool_ball.tga", 128, 128, 32},
    {"Images/skarvion_icon.tga", 64, 64, 32},
};

bool powerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

float luminance(const float c[4]) {
    return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
}

} // namespace

TEST(Images, HeadersAreUncompressedTrueColourWithTheOriginAtTheBottomLeft) {
    for (const ImageCase& image : kImages) {
        SCOPED_TRACE(image.file);
        std::vector<uint8_t> bytes = readBytes(gameFile(image.file));
        ASSERT_GE(bytes.size(), 18u);
        // The game compares the first 12 bytes with this template as one block.
        const uint8_t expected[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_TRUE(std::equal(expected, expected + 12, bytes.begin()));
        int width = bytes[12] | bytes[13] << 8, height = bytes[14] | bytes[15] << 8;
        EXPECT_EQ(width, image.width);
        EXPECT_EQ(height, image.height);
        EXPECT_TRUE(powerOfTwo(width) && powerOfTwo(height));
        EXPECT_EQ(bytes[16], image.bits);
        // Bits 0-3: alpha bits; bit 5 clear: rows stored bottom-up.
        EXPECT_EQ(bytes[17], image.bits == 32 ? 8 : 0);
        EXPECT_EQ(bytes.size(), 18 + size_t(width) * height * image.bits / 8) << "no trailing data";
    }
}

TEST(Images, ShotSpritesAreGlowingBallsOfTheirOwnColourOnClearCorners) {
    struct SpriteCase {
        const char* file;
        // Which colour leads the glow and which trails it (weighted by alpha, outside the white
        // core): channel 0 red, 1 green, 2 blue; -1 where two channels share the lead.
        int strongest, weakest;
    };
    const SpriteCase sprites[] = {
        {"Images/plasma_ball.tga", 0, 1},    // orange-magenta: red leads, green trails
        {"Images/energy_ball.tga", 1, 2},    // yellow-green
        {"Images/blue_ball.tga", 2, 0},      // electric blue
        {"Images/lightning_ball.tga", 2, 1}, // violet arcs: blue and red over green
        {"Images/cool_ball.tga", -1, 0},     // cyan-teal: green and blue over red
    };
    for (const SpriteCase& sprite : sprites) {
        SCOPED_TRACE(sprite.file);
        TgaFile tga;
        ASSERT_TRUE(readTga(gameFile(sprite.file), tga));
        float c[4];
        float border = 0, glow[3] = {0, 0, 0};
        for (int row = 0; row < tga.height; ++row)
            for (int x = 0; x < tga.width; ++x) {
                tga.rgba(x, row, c);
                float dx = x + 0.5f - tga.width / 2.0f, dy = row + 0.5f - tga.height / 2.0f;
                float r = std::sqrt(dx * dx + dy * dy) / (tga.width / 2.0f);
                if (r >= 0.97f) // the corners and the rim, where GL's filtering wraps around
                    border = std::fmax(border, c[3]);
                if (r > 0.3f && r < 0.9f)
                    for (int k = 0; k < 3; ++k)
                        glow[k] += c[k] * c[3];
            }
        EXPECT_EQ(border, 0.0f) << "the square's edge must be fully transparent";
        tga.rgba(tga.width / 2, tga.height / 2, c);
        EXPECT_GT(c[3], 0.95f) << "opaque hot core";
        EXPECT_GT(luminance(c), 0.8f) << "bright core";
        for (int k = 0; k < 3; ++k) {
            if (sprite.strongest >= 0 && k != sprite.strongest) {
                EXPECT_GT(glow[sprite.strongest], glow[k]) << "channel " << k;
            }
            if (k != sprite.weakest) {
                EXPECT_LT(glow[sprite.weakest], glow[k]) << "channel " << k;
            }
        }
    }
}

TEST(Images, RockAndHullSkinsAreBrightAndEvenWhereTrianglesShowThem) {
    // Every triangle shows the corner s + t <= 1; the game tints rocks by (0.36, 0.34, 0.28)
    // and hulls by the team colour, so the skins must be light and free of large blotches.
    struct SkinCase {
        const char* file;
        float minMean, maxDeviation;
    };
    const SkinCase skins[] = {{"Images/ast01.tga", 0.75f, 0.08f},
                              {"Images/ast02.tga", 0.75f, 0.08f},
                              {"Images/ast03.tga", 0.55f, 0.08f},
                              {"Images/titanium.tga", 0.70f, 0.08f}};
    for (const SkinCase& skin : skins) {
        SCOPED_TRACE(skin.file);
        TgaFile tga;
        ASSERT_TRUE(readTga(gameFile(skin.file), tga));
        double sum = 0, squares = 0;
        int n = 0;
        float c[4];
        for (int row = 0; row < tga.height; ++row)
            for (int x = 0; x + row < tga.width; ++x) {
                tga.rgba(x, row, c);
                float l = luminance(c);
                sum += l;
                squares += l * l;
                ++n;
            }
        double mean = sum / n, deviation = std::sqrt(squares / n - mean * mean);
        EXPECT_GT(mean, skin.minMean);
        EXPECT_LT(deviation, skin.maxDeviation);
        EXPECT_GT(deviation, 0.01) << "a flat colour, no grain";
    }
}

TEST(Images, HudStripIsADarkPanelUnderAThinBrightTopEdge) {
    TgaFile tga;
    ASSERT_TRUE(readTga(gameFile("Images/hud1.tga"), tga));
    // The HUD draws the first stored row at the top of the strip.
    auto rowLuminance = [&](int row, float* alpha = nullptr) {
        float c[4], sum = 0, a = 1;
        for (int x = 0; x < tga.width; ++x) {
            tga.rgba(x, row, c);
            sum += luminance(c);
            a = std::fmin(a, c[3]);
        }
        if (alpha)
            *alpha = a;
        return sum / tga.width;
    };
    float edge = std::fmax(rowLuminance(1), rowLuminance(2));
    EXPECT_GT(edge, 0.5f) << "the bright top edge";
    for (int row = 6; row < tga.height - 1; ++row) {
        float alpha;
        EXPECT_LT(rowLuminance(row, &alpha), 0.2f)
            << "row " << row << ": the text needs a dark panel";
        EXPECT_GT(alpha, 0.85f) << "row " << row;
    }
    // Linear filtering wraps the last row onto the first at the strip's edges.
    EXPECT_NEAR(rowLuminance(0), rowLuminance(tga.height - 1), 0.03f);
}
