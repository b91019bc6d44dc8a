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

TEST(FramePacing, SleepsOnlyWhenEarlyAndStartsAfreshWhenLate) {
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
        {"a little late: a new beat from now", 5.005, 5.0, p, 0, 5.005 + p},
        {"a period late: a new beat from now", 5.0 + p, 5.0, p, 0, 5.0 + 2 * p},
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

namespace {

// A clock the test moves: the frame's work and the sleep advance it, the sleep by what was asked
// and the oversleep a real scheduler adds.
struct FakeClock {
    double now = 100;
};

// The intervals between the starts of frames whose work takes work[n] seconds, paced to period
// on the fake clock as paceToNextFrame paces them, each sleep oversleeping by oversleep[n % size]
// seconds (none when empty).
std::vector<double> pacedIntervals(const std::vector<double>& work, double period,
                                   const std::vector<double>& oversleep) {
    FakeClock clock;
    double due = 0, lastStart = 0;
    std::vector<double> intervals;
    for (size_t n = 0; n < work.size(); ++n) {
        const PaceStep step = paceStep(clock.now, due, period);
        due = step.nextDue;
        if (step.sleepSeconds > 0)
            clock.now +=
                step.sleepSeconds + (oversleep.empty() ? 0 : oversleep[n % oversleep.size()]);
        if (n > 0)
            intervals.push_back(clock.now - lastStart);
        lastStart = clock.now;
        clock.now += work[n];
    }
    return intervals;
}

} // namespace

// After a late frame the next one comes a whole period later: no short intervals to catch up.
// Each interval is the period, or the work of a frame that overran it, never less.
TEST(FramePacing, NoCatchUpAfterALateFrame) {
    constexpr double p = 1.0 / 60;
    struct Case {
        const char* what;
        std::vector<double> work;
    };
    const std::vector<Case> cases = {
        {"one long frame among short ones", {0.005, 0.005, 0.040, 0.005, 0.005, 0.005, 0.005}},
        {"a frame a little over the period", {0.010, 0.0170, 0.010, 0.010, 0.010}},
        {"two long frames in a row", {0.004, 0.050, 0.030, 0.004, 0.004, 0.004}},
        {"every other frame long", {0.030, 0.002, 0.030, 0.002, 0.030, 0.002, 0.030}},
        {"frames just under the period", {0.0166, 0.0166, 0.0166, 0.0166}},
    };
    for (const Case& c : cases) {
        const std::vector<double> intervals = pacedIntervals(c.work, p, {});
        for (size_t n = 0; n < intervals.size(); ++n) {
            const double expected = c.work[n] > p ? c.work[n] : p;
            EXPECT_NEAR(intervals[n], expected, 1e-9) << c.what << ", interval " << n;
        }
    }
}

// A sleep that wakes late delays its frame but not the beat: the rate holds on average, and the
// next interval is shorter only by what the previous sleep overran (the scheduler's lateness),
// never by a frame's lateness.
TEST(FramePacing, OversleepKeepsTheBeat) {
    constexpr double p = 1.0 / 60;
    struct Case {
        const char* what;
        std::vector<double> oversleep; // one a frame, repeated
    };
    const std::vector<Case> cases = {
        {"none", {0}},
        {"steady small", {0.0002}},
        {"small, varying", {0.0001, 0.0009, 0.0003, 0.0, 0.0006}},
    };
    const std::vector<double> work(600, 0.008);
    for (const Case& c : cases) {
        const std::vector<double> intervals = pacedIntervals(work, p, c.oversleep);
        double total = 0;
        for (size_t n = 0; n < intervals.size(); ++n) {
            total += intervals[n];
            EXPECT_GE(intervals[n], p - 0.001 - 1e-9) << c.what << ", interval " << n;
        }
        EXPECT_NEAR(total / double(intervals.size()), p, 2e-5) << c.what;
    }
}
