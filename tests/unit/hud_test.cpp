// SPDX-License-Identifier: MIT
// hud_test.cpp -- the HUD's frame rate and the red-to-green ramp
#include "view/hud.h"

#include <gtest/gtest.h>
#include <string>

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

// The clock from the integer ticks: right across the counter's wrap and to the millisecond after
// days of uptime, where float ticks are 64 or 256 ms apart.
TEST(HudClock, CountsMillisecondsFromTheStartTickAcrossTheWrap) {
    struct Case {
        const char* what;
        uint32_t start, now;
        float seconds;
    } cases[] = {
        {"just started", 1000, 1000, 0},
        {"a second and a half", 1000, 2500, 1.5f},
        {"across the wrap after 49.7 days", 0xFFFFFF00u, 0x100u, 0.512f},
        {"one millisecond after ten days", 864000000u, 864000001u, 0.001f},
        {"a minute later at 49 days", 4233600000u, 4233660000u, 60},
        {"an hour that spans the wrap", 4294967295u - 1800000u, 1800000u, 3600.001f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(hudClockSeconds(c.now, c.start), c.seconds, c.seconds * 1e-6f + 1e-6f)
            << c.what;
}

// The shield reading never goes below 0: the blow that killed a craft reads 0, in red.
TEST(HudShield, NeverBelowZero) {
    struct Case {
        float shield;
        const char* shown;
    } cases[] = {{-49, " 0"}, {-0.4f, " 0"}, {0, " 0"}, {37, "37"}, {100, "100"}};
    for (const Case& c : cases) {
        const HudTexts texts = hudTexts({0.017f, 1, 0, 0, c.shield, 50});
        const HudText& shield = texts.item[7]; // after the clock, the labels and the speeds
        EXPECT_EQ(shield.x, 665);
        EXPECT_EQ(std::string(shield.text), c.shown) << c.shield;
        if (c.shield <= 0) {
            EXPECT_EQ(shield.colour.r, 1) << c.shield;
        }
    }
}
