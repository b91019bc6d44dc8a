// SPDX-License-Identifier: MIT
// fixedStepClock_test.cpp -- the fixed-step driver: whole steps out of elapsed time, the rest
// carried over, the catch-up bounded
#include "match/FixedStepClock.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Feeds elapsed seconds to FixedStepClock through advance() and checks both results: the whole
// steps returned and the remainder that carried() reports. The remainder is state kept from one
// advance to the next, so each case starts a fresh clock and cannot shift the one after it.
constexpr float kStep = FixedStepClock::kStepSeconds;

TEST(FixedStepClock, RunsTheWholeStepsDueAndCarriesTheRest) {
    struct Case {
        const char* what;
        std::vector<float> elapsed; // one advance each
        std::vector<int> steps;     // what each advance returns
        float carried;              // seconds left toward the next step at the end
    } cases[] = {
        {"nothing elapsed", {0}, {0}, 0},
        {"less than a step", {0.01f}, {0}, 0.01f},
        {"exactly a step", {kStep}, {1}, 0},
        {"two halves make one", {kStep / 2, kStep / 2}, {0, 1}, 0},
        {"a step and a half", {1.5f * kStep}, {1}, 0.5f * kStep},
        {"the half carried on", {1.5f * kStep, 0.5f * kStep}, {1, 1}, 0},
        {"60 steps in a second", std::vector<float>(60, kStep), std::vector<int>(60, 1), 0},
        {"a negative time counts as none", {-1, kStep}, {0, 1}, 0},
        {"at the bound", {5 * kStep}, {5}, 0},
    };
    for (const Case& c : cases) {
        FixedStepClock clock;
        // The order of the advances matters: 1.5 steps returns 1 and leaves half a step, so a
        // further 0.5 step returns 1 again and leaves nothing.
        for (size_t n = 0; n < c.elapsed.size(); ++n)
            EXPECT_EQ(clock.advance(c.elapsed[n]), c.steps[n]) << c.what << ", advance " << n;
        EXPECT_NEAR(clock.carried(), c.carried, 1e-6f) << c.what;
    }
}

TEST(FixedStepClock, DropsTheTimeBeyondTheCatchUpBound) {
    struct Case {
        float elapsed;
        int steps;
    } cases[] = {
        {6 * kStep, FixedStepClock::kMaxCatchUpSteps},
        {1.0f, FixedStepClock::kMaxCatchUpSteps},
        {3600.0f, FixedStepClock::kMaxCatchUpSteps},
    };
    for (const Case& c : cases) {
        FixedStepClock clock;
        EXPECT_EQ(clock.advance(c.elapsed), c.steps) << c.elapsed << " s";
        EXPECT_EQ(clock.carried(), 0) << "nothing left over after " << c.elapsed << " s";
        // Half a step must not be due yet; a clock that capped the steps but kept the excess would
        // still be catching up here.
        EXPECT_EQ(clock.advance(kStep / 2), 0) << "after " << c.elapsed << " s: back to real time";
    }
}

TEST(FixedStepClock, KeepsTimeOverALongRunOfSmallAdvances) {
    FixedStepClock clock;
    int steps = 0;
    for (int n = 0; n < 600000; ++n) // ten minutes in 1 ms advances
        steps += clock.advance(0.001f);
    // One step of leeway: 0.001f is not exact in binary, and the rounding over 600000 advances can
    // move the last step past the end.
    EXPECT_NEAR(steps, 600 * FixedStepClock::kStepsPerSecond, 1);
}

} // namespace
