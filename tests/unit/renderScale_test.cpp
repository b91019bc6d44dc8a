// SPDX-License-Identifier: MIT
// renderScale_test.cpp -- SKARVION_RENDER_SCALE's text, the settings' scale under it, and the
// automatic scale's rule
#include "settings/Settings.h"
#include "tests/support/ScopedVariable.h"
#include "view/renderScale.h"
#include "view/renderScaleControl.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(RenderScaleSetting, TheVariablesText) {
    struct Case {
        const char* text;
        float scale;
        bool automatic, valid;
    };
    const std::vector<Case> cases = {
        {nullptr, 1, false, true},    {"", 1, false, true},          {"1", 1, false, true},
        {"1.0", 1, false, true},      {"0.5", 0.5f, false, true},    {".5", 0.5f, false, true},
        {"0.75", 0.75f, false, true}, {"0.7", 0.6875f, false, true}, // to the nearest 1/32
        {"auto", 1, true, true},      {"0.49", 1, false, false},     {"1.01", 1, false, false},
        {"0", 1, false, false},       {"2", 1, false, false},        {"-0.5", 1, false, false},
        {"0.5 ", 1, false, false},    {"0,5", 1, false, false},      {"5e-1", 1, false, false},
        {"nan", 1, false, false},     {"AUTO", 1, false, false},     {".", 1, false, false},
        {"0.5.", 1, false, false},
    };
    for (const Case& c : cases) {
        const RenderScaleSetting got = parseRenderScale(c.text);
        const std::string name = c.text ? c.text : "(unset)";
        EXPECT_EQ(got.scale, c.scale) << name;
        EXPECT_EQ(got.automatic, c.automatic) << name;
        EXPECT_EQ(got.valid, c.valid) << name;
    }
}

namespace {

// A frame whose cost is a fixed part plus a part that grows with the pixels (the square of
// the scale): the shape of a frame on a software renderer.
struct FrameCost {
    double fixed, pixels; // seconds: the fixed part, the pixels' part at scale 1
    double at(float scale) const { return fixed + pixels * double(scale) * scale; }
};

// The interval between frames that take seconds under a cap of period: the pacing waits for the
// period, a late frame comes when it is done.
double paced(double seconds, double period) {
    return std::max(seconds, period);
}

// The scale after frames frames of cost under the automatic rule, from scale 1.
float settle(const FrameCost& cost, double period, int frames, std::vector<float>* seen = nullptr) {
    RenderScaleControl control;
    for (int n = 0; n < frames; ++n) {
        const double seconds = cost.at(control.scale());
        control.update(seconds, paced(seconds, period), period);
        if (seen)
            seen->push_back(control.scale());
    }
    return control.scale();
}

} // namespace

// The scale settles at the largest that holds the cap, or at a bound; it never leaves 0.5 to 1.
TEST(RenderScaleControl, SettlesWhereTheFrameHoldsTheCap) {
    constexpr double p = 1.0 / 60;
    const double budget = p * RenderScaleControl::kBudgetShare;
    struct Case {
        const char* what;
        FrameCost cost;
        float least, most; // where it must settle
    };
    const std::vector<Case> cases = {
        {"cheap frames stay at full scale", {0.002, 0.004}, 1, 1},
        {"frames just inside the budget stay", {0.004, budget - 0.0045}, 1, 1},
        {"pixel-bound frames come down", {0.003, 0.030}, 0.5f, 0.75f},
        {"hopeless frames stop at the least", {0.030, 0.030}, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        std::vector<float> seen;
        const float scale = settle(c.cost, p, 900, &seen);
        EXPECT_GE(scale, c.least) << c.what;
        EXPECT_LE(scale, c.most) << c.what;
        for (float s : seen) {
            ASSERT_GE(s, kLeastRenderScale) << c.what;
            ASSERT_LE(s, 1.0f) << c.what;
            ASSERT_EQ(std::fmod(s, kRenderScaleStep), 0.0f) << c.what << ": " << s;
        }
        if (c.least < c.most) { // settled inside the range: the frame holds the cap there
            EXPECT_LE(c.cost.at(scale), p * RenderScaleControl::kMissedShare) << c.what;
            EXPECT_GT(c.cost.at(std::min(1.0f, scale + kRenderScaleStep)), budget) << c.what;
        }
    }
}

// A machine that holds the cap keeps the window's own pixels, however little of the budget its
// frames leave: the scale goes down only for frames that come late.
TEST(RenderScaleControl, AMachineThatHoldsTheCapKeepsFullScale) {
    constexpr double p = 1.0 / 60;
    const struct {
        const char* what;
        double seconds;  // the frame's drawing time, the swap included
        double interval; // from one frame to the next
    } cases[] = {
        {"frames past the budget, within the period", 0.015, p},
        {"a swap that waits for the refresh", p, p},
        {"a sleep that wakes a little late", 0.015, p * 1.04},
        {"no cap, frames a little faster than 60", 0.016, 0.016},
    };
    for (const auto& c : cases) {
        RenderScaleControl control;
        for (int n = 0; n < 1800; ++n) {
            control.update(c.seconds, c.interval, p);
            ASSERT_EQ(control.scale(), 1.0f) << c.what << ", frame " << n;
        }
    }
    // Frames that go with the pixels and come late: the scale comes down.
    EXPECT_LT(settle({0.003, 0.017}, p, 300), 1.0f);
}

// Once settled the scale holds: no swing between two sizes on a steady cost.
TEST(RenderScaleControl, HoldsStillOnASteadyCost) {
    const FrameCost cost{0.003, 0.030};
    std::vector<float> seen;
    settle(cost, 1.0 / 60, 1800, &seen);
    for (size_t n = 900; n < seen.size(); ++n)
        ASSERT_EQ(seen[n], seen[900]) << "frame " << n;
}

// One slow frame moves nothing; only frames that stay slow do.
TEST(RenderScaleControl, OneSlowFrameMovesNothing) {
    RenderScaleControl control;
    for (int n = 0; n < 600; ++n) {
        const double seconds = n == 300 ? 0.2 : 0.006;
        control.update(seconds, paced(seconds, 1.0 / 60), 1.0 / 60);
        ASSERT_EQ(control.scale(), 1.0f) << "frame " << n;
    }
}

// A cheaper scene (fewer rocks in view) brings the scale back up, a step at a time.
TEST(RenderScaleControl, ComesBackUpWhenTheFrameGetsCheaper) {
    RenderScaleControl control;
    const FrameCost heavy{0.003, 0.040}, light{0.002, 0.004};
    for (int n = 0; n < 600; ++n)
        control.update(heavy.at(control.scale()), paced(heavy.at(control.scale()), 1.0 / 60),
                       1.0 / 60);
    const float low = control.scale();
    ASSERT_LT(low, 0.8f);
    float last = low;
    for (int n = 0; n < 1200; ++n) {
        control.update(light.at(control.scale()), paced(light.at(control.scale()), 1.0 / 60),
                       1.0 / 60);
        ASSERT_LE(control.scale(), last * 1.05f + kRenderScaleStep) << "frame " << n;
        last = control.scale();
    }
    EXPECT_EQ(control.scale(), 1.0f);
}

// Where a smaller picture costs more (a scale-up pass dearer than the pixels it saves), the rule
// goes back to full scale and stays there, trying again only after a long while.
TEST(RenderScaleControl, GoesBackToFullScaleWhenSmallerIsNoFaster) {
    constexpr double p = 1.0 / 60;
    const auto cost = [](float scale) { return scale < 1 ? 0.030 : 0.025; };
    RenderScaleControl control;
    int belowFull = 0;
    const int frames = 3 * RenderScaleControl::kFramesBeforeRetry;
    for (int n = 0; n < frames; ++n) {
        control.update(cost(control.scale()), paced(cost(control.scale()), p), p);
        belowFull += control.scale() < 1;
    }
    EXPECT_LT(belowFull, frames / 20) << "frames spent at a scale that only cost more";
}

// The settings' render scale is used unless the variable is set, which holds for the whole run.
TEST(RenderScaleSetting, TheVariableWinsOverTheSettings) {
    const struct {
        const char* variable; // null: unset
        float setting;
        bool settingAuto;
        float atStart;   // the scale initRenderScale sets
        float afterward; // after the setting moves to 0.625 in the settings screen
    } cases[] = {
        {nullptr, 1, false, 1, 0.625f},    {nullptr, 0.75f, false, 0.75f, 0.625f},
        {nullptr, 0.75f, true, 1, 0.625f}, // the automatic mode starts at full scale
        {"0.5", 0.75f, false, 0.5f, 0.5f}, {"1", 0.75f, false, 1, 1},
        {"", 0.75f, false, 1, 1},     // set, if empty: the window's own pixels
        {"auto", 0.75f, false, 1, 1}, // the variable's automatic mode, at its start
        {"0.3", 0.75f, false, 1, 1},  // invalid: full scale, and still the variable's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable ? c.variable : "unset");
        ScopedVariable variable(kRenderScaleVariable, c.variable);
        gSettings = Settings();
        gSettings.renderScale = c.setting;
        gSettings.renderScaleAuto = c.settingAuto;
        initRenderScale(1.0 / 60);
        EXPECT_EQ(renderScale(), c.atStart);
        gSettings.renderScale = 0.625f;
        gSettings.renderScaleAuto = false;
        applyRenderScaleSetting();
        EXPECT_EQ(renderScale(), c.afterward);
    }
    gSettings = Settings();
    setRenderScale(1, false);
}
