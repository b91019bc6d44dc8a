// SPDX-License-Identifier: MIT
// hud_test.cpp -- the HUD's frame rate and the red-to-green ramp
#include "view/hud.h"

#include <gtest/gtest.h>

TEST(HudFramesPerSecond, RoundedToNearest) {
    struct Case {
        float frameSeconds;
        int shown;
    } cases[] = {
        {0.017f, 59},   // 58.8 rounds up
        {0.001f, 1000}, // the fastest: two frames in one millisecond
        {0.03f, 33},    // 33.3 rounds down
        {0.02f, 50},    // exact
        {1.0f, 1},      // one a second
        {4.0f, 0},      // 0.25 rounds to none
    };
    for (const Case& c : cases)
        EXPECT_EQ(framesPerSecond(c.frameSeconds), c.shown) << c.frameSeconds;
}

TEST(HudRamp, RedToGreenClamped) {
    struct Case {
        float k;
        HudColour colour;
    } cases[] = {
        {0, {1, 0, 0.05f}},    {0.5f, {0.5f, 0.5f, 0.05f}}, {1, {0, 1, 0.05f}},
        {1.7f, {0, 1, 0.05f}}, {-0.3f, {1, 0, 0.05f}},      {0.25f, {0.75f, 0.25f, 0.05f}},
        {1000, {0, 1, 0.05f}},
    };
    for (const Case& c : cases) {
        const HudColour got = rampColour(c.k);
        EXPECT_FLOAT_EQ(got.r, c.colour.r) << c.k;
        EXPECT_FLOAT_EQ(got.g, c.colour.g) << c.k;
        EXPECT_FLOAT_EQ(got.b, c.colour.b) << c.k;
    }
}
