// SPDX-License-Identifier: MIT
// bitmapFont_test.cpp -- which installed font a face name finds, and the Windows-1252 code page
#include "platform/bitmapFont.h"

#include <gtest/gtest.h>

TEST(FontMatch, TrailingBoldAsksForTheBoldWeightOfTheFamily) {
    struct Case {
        const char* face;
        const char* family; // what the family found starts with
        bool bold;
    } cases[] = {
        {"Comic Sans MS Bold", "Comic Neue", true}, // read whole, it would fall back to DejaVu
        {"Comic Sans MS", "Comic Neue", false},     {"comic sans ms BOLD", "Comic Neue", true},
        {"Arial", "Liberation Sans", false},        {"Arial Bold", "Liberation Sans", true},
        {"DejaVu Sans", "DejaVu Sans", false},
    };
    for (const Case& c : cases) {
        const FontMatch match = matchFont(c.face);
        EXPECT_FALSE(match.file.empty()) << c.face;
        EXPECT_EQ(match.family.rfind(c.family, 0), 0u) << c.face << " found " << match.family;
        EXPECT_EQ(match.bold, c.bold) << c.face << " found " << match.family << " " << match.style;
    }
}

TEST(FontMatch, NamesAreFamilyValuesNotPatterns) {
    // In fontconfig's pattern syntax ":bold" would ask for bold and "-12" for a size; a face
    // name is only ever a family, so these find no such family and fall back to the default.
    const FontMatch plain = matchFont("No Such Family");
    for (const char* face : {"Arial:bold", "Arial-12", "Arial:weight=200"}) {
        const FontMatch match = matchFont(face);
        EXPECT_FALSE(match.file.empty()) << face;
        EXPECT_EQ(match.family, plain.family) << face;
        EXPECT_EQ(match.bold, plain.bold) << face;
    }
    EXPECT_TRUE(matchFont(nullptr).file.empty());
}

TEST(Windows1252, CodesToUnicode) {
    struct Case {
        unsigned char code;
        unsigned unicode; // 0: no character
    } cases[] = {
        {0, 0},         {10, 0},        {31, 0},        {32, 0x20},     {'A', 'A'},     {126, '~'},
        {127, 0},       {0x80, 0x20AC}, {0x81, 0},      {0x8A, 0x0160}, {0x8C, 0x0152}, {0x8D, 0},
        {0x8F, 0},      {0x90, 0},      {0x91, 0x2018}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0},
        {0x9F, 0x0178}, {0xA0, 0xA0},   {0xE9, 0xE9},   {0xFE, 0xFE},   {0xFF, 0xFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windows1252ToUnicode(c.code), c.unicode) << int(c.code);
}
