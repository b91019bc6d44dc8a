// SPDX-License-Identifier: MIT
// FixedStepClock.cpp -- whole steps out of elapsed time, with the catch-up bounded
#include "match/FixedStepClock.h"

#include "match/worldStep.h"

int FixedStepClock::advance(float elapsedSeconds) {
    if (elapsedSeconds > 0) // NaN too stays out
        carried_ += double(elapsedSeconds);
    const double step = double(kStepSeconds);
    int due = 0;
    while (carried_ >= step && due < kMaxCatchUpSteps) {
        carried_ -= step;
        ++due;
    }
    if (carried_ >= step) // behind by more than the bound: that time is not made up
        carried_ = 0;
    return due;
}

int FixedStepClock::run(float elapsedSeconds) {
    const int due = advance(elapsedSeconds);
    for (int n = 0; n < due; ++n)
        updateWorld(kStepSeconds);
    return due;
}
