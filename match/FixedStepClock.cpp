// SPDX-License-Identifier: MIT
// FixedStepClock.cpp -- whole steps out of elapsed time, with the catch-up bounded
#include "match/FixedStepClock.h"

#include "match/worldStep.h"

int FixedStepClock::advance(float elapsedSeconds) {
    if (elapsedSeconds > 0) // NaN too stays out
        carried_ += double(elapsedSeconds);
    // A step counts as due a hair early: n steps' worth of float seconds can fall a rounding
    // step short of n steps in double, and the step would come one call late.
    constexpr double kSlack = 1e-7; // seconds, far below a step
    const double step = double(kStepSeconds);
    int due = 0;
    while (carried_ + kSlack >= step && due < kMaxCatchUpSteps) {
        carried_ = carried_ > step ? carried_ - step : 0;
        ++due;
    }
    if (carried_ + kSlack >= step) // behind by more than the bound: that time is not made up
        carried_ = 0;
    return due;
}

int FixedStepClock::run(float elapsedSeconds) {
    const int due = advance(elapsedSeconds);
    for (int n = 0; n < due; ++n)
        updateWorld(kStepSeconds);
    return due;
}
