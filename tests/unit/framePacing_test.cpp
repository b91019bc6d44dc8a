// SPDX-License-Identifier: MIT
// framePacing_test.cpp -- SKARVION_MAX_FPS's text, and the sleep and beat of each frame
#include "shell/framePacing.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(MaxFps, TheVariablesText) {
    struct Case {
        const char* text;
        int fps;
        bool valid;
    };
    const std::vector<Case> cases = {
        {nullptr, 60, true},      {"", 60, true},
        {"0", 0, true},           {"60", 60, true},
        {"144", 144, true},       {"007", 7, true},
        {"100000", 100000, true}, {"100001", 60, false},
        {"-1", 60, false},        {"+30", 60, false},
        {"30 ", 60, false},       {" 30", 60, false},
        {"3.5", 60, false},       {"fast", 60, false},
        {"30fps", 60, false},     {"99999999999999999999", 60, false},
    };
    for (const Case& c : cases) {
        const MaxFps got = parseMaxFps(c.text);
        const std::string name = c.text ? c.text : "(unset)";
        EXPECT_EQ(got.fps, c.fps) << name;
        EXPECT_EQ(got.valid, c.valid) << name;
    }
}

TEST(FramePacing, SleepsOnlyWhenEarlyAndKeepsTheBeat) {
    constexpr double p = 1.0 / 60;
    struct Case {
        const char* what;
        double now, due, period;
        double sleep, nextDue;
    };
    const std::vector<Case> cases = {
        {"no pacing", 5.0, 4.0, 0, 0, 5.0},
        {"no pacing, whatever the due time", 5.0, 9.0, 0, 0, 5.0},
        {"the first frame", 5.0, 0, p, 0, 5.0 + p},
        {"early: sleeps to the due time", 5.0, 5.01, p, 0.01, 5.01 + p},
        {"on time", 5.0, 5.0, p, 0, 5.0 + p},
        {"a little late: the beat is kept", 5.005, 5.0, p, 0, 5.0 + p},
        {"a period late: starts afresh", 5.0 + p, 5.0, p, 0, 5.0 + 2 * p},
        {"far behind: no burst", 9.0, 5.0, p, 0, 9.0 + p},
    };
    for (const Case& c : cases) {
        const PaceStep step = paceStep(c.now, c.due, c.period);
        EXPECT_NEAR(step.sleepSeconds, c.sleep, 1e-12) << c.what;
        EXPECT_NEAR(step.nextDue, c.nextDue, 1e-12) << c.what;
    }
}

// Frames that take longer than the period never sleep: below the limit nothing changes.
TEST(FramePacing, SlowFramesNeverSleep) {
    for (const double frame : {1.0 / 59, 1.0 / 45, 1.0 / 30, 0.2}) {
        double now = 100, due = 0;
        for (int n = 0; n < 1000; ++n) {
            const PaceStep step = paceStep(now, due, 1.0 / 60);
            ASSERT_EQ(step.sleepSeconds, 0) << "frames of " << frame << " s, frame " << n;
            due = step.nextDue;
            now += frame;
        }
    }
}

// Fast frames with the sleeps added come out at the rate on average, whatever the jitter.
TEST(FramePacing, FastFramesAverageTheRate) {
    const double work[] = {0.002, 0.015, 0.001, 0.0165, 0.004};
    double now = 100, due = 0;
    const double start = now;
    constexpr int kFrames = 600;
    for (int n = 0; n < kFrames; ++n) {
        const PaceStep step = paceStep(now, due, 1.0 / 60);
        now += step.sleepSeconds; // the sleep, then the frame's work
        due = step.nextDue;
        now += work[n % 5];
    }
    EXPECT_NEAR(kFrames / (now - start), 60, 0.2);
}
