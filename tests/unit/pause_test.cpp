// SPDX-License-Identifier: MIT
// pause_test.cpp -- time paused never reaches a simulation step nor the HUD clock, across the
// millisecond counter's wrap too; the pause is for the flight only
#include "shell/frameLoop.h"
#include "shell/globals.h"
#include "shell/pause.h"
#include "view/hud.h"

#include <gtest/gtest.h>

namespace {

struct FlightClocks {
    FlightClocks() { gInMenu = false; }
    ~FlightClocks() {
        resumeGame(0);
        gInMenu = true;
        gLastUpdateTick = gStartTick = 0;
    }
};

TEST(Pause, TimePausedReachesNoStepAndNoClock) {
    const struct {
        uint32_t start, lastStep, pausedAt, resumedAt, firstStepAt;
    } cases[] = {
        {1000, 5000, 5010, 65010, 65026}, // a minute's pause: a 26 ms step after it
        {1000, 5000, 5000, 5000, 5016},   // paused and resumed at once
        {0xFFFFF000u, 0xFFFFFF00u, 0xFFFFFF10u, 0x10u, 0x20u}, // across the counter's wrap
    };
    FlightClocks clocks;
    for (const auto& c : cases) {
        gStartTick = c.start;
        gLastUpdateTick = c.lastStep;
        const float clockBefore = hudClockSeconds(c.pausedAt, gStartTick);
        pauseGame("key", c.pausedAt);
        ASSERT_TRUE(gamePaused());
        resumeGame(c.resumedAt);
        EXPECT_FALSE(gamePaused());
        // The step after the pause is what it would have been had the pause not happened.
        const uint32_t unpaused = (c.firstStepAt - c.resumedAt) + (c.pausedAt - c.lastStep);
        EXPECT_FLOAT_EQ(simulationStep(c.firstStepAt, gLastUpdateTick), float(unpaused) * 0.001f);
        EXPECT_FLOAT_EQ(hudClockSeconds(c.resumedAt, gStartTick), clockBefore);
    }
}

TEST(Pause, OnlyTheFlightPausesAndTwicePausesOnce) {
    FlightClocks clocks;
    gInMenu = true;
    pauseGame("key", 100);
    EXPECT_FALSE(gamePaused());
    gInMenu = false;
    gLastUpdateTick = 100;
    pauseGame("key", 200);
    pauseGame("focus", 900); // already paused: the pause still started at 200
    resumeGame(1200);
    EXPECT_EQ(gLastUpdateTick, 1100u);
    resumeGame(5000); // not paused: nothing moves
    EXPECT_EQ(gLastUpdateTick, 1100u);
}

} // namespace
