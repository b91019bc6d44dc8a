// SPDX-License-Identifier: MIT
// FixedStepClock.h -- the fixed-step driver: steps of exactly 1/60 s whatever the caller's clock,
// for a server and the benchmarks. The single-player game keeps its own loop (one step per idle
// pass of the measured length); both run updateWorld.
#pragma once

class FixedStepClock final {
  public:
    static constexpr int kStepsPerSecond = 60;
    static constexpr float kStepSeconds = 1.0f / kStepsPerSecond;
    // The most steps one advance runs: a machine that falls behind (a pause, a slow step) drops
    // the time beyond them rather than running ever more steps to catch up.
    static constexpr int kMaxCatchUpSteps = 5;

    // Adds elapsed seconds (negative counts as 0) and returns how many whole steps are due now,
    // at most kMaxCatchUpSteps; the rest of a step is kept for the next call, and time beyond
    // the bound is dropped.
    int advance(float elapsedSeconds);

    // advance, then runs that many updateWorld(kStepSeconds). Returns the steps run.
    int run(float elapsedSeconds);

    float carried() const {
        return float(carried_);
    } // seconds toward the next step, below kStepSeconds

  private:
    double carried_ = 0; // double: a long run of small advances must not lose time to rounding
};
