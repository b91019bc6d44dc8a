// SPDX-License-Identifier: MIT
// frameLoop_test.cpp -- the time step, the frame time and the mouse-look inputs
#include "shell/frameLoop.h"

#include <gtest/gtest.h>

TEST(SimulationStep, MillisecondsToSecondsCappedAtTen) {
    struct Case {
        uint32_t now, last;
        float seconds;
    } cases[] = {
        {1000, 1000, 0},          // several passes within one tick
        {1016, 1000, 0.016f},     //
        {11000, 1000, 10},        // exactly 10 s: the cap itself
        {500000, 1000, 10},       // a long stall is one step of 10 s
        {5, 0xFFFFFFF0u, 0.021f}, // the 32-bit tick wrapped: still a small positive step
    };
    for (const Case& c : cases)
        EXPECT_NEAR(simulationStep(c.now, c.last), c.seconds, 1e-6f) << c.now << " - " << c.last;
}

TEST(FrameSeconds, AddsOneMillisecondSoTheRateIsFinite) {
    EXPECT_FLOAT_EQ(frameSeconds(777, 777), 0.001f);
    EXPECT_FLOAT_EQ(frameSeconds(1016, 1000), 0.017f);
    EXPECT_FLOAT_EQ(frameSeconds(3, 0xFFFFFFFFu), 0.005f);
}

TEST(MouseLookInput, OffsetFromCentreOverTenTimesTheWindow) {
    struct Case {
        int x, y;
        float horizontal, vertical;
    } cases[] = {
        {640, 512, 0, 0},          // at the centre
        {1280, 512, -0.05f, 0},    // right edge: negative, turns right
        {0, 1024, 0.05f, -0.05f},  // left and bottom edges
        {640, 0, 0, 0.05f},        // top edge
        {652, 512, -0.0009375f, 0} // inside the dead zone of 0.001
    };
    for (const Case& c : cases) {
        const TurnInput in = mouseLookInput(c.x, c.y, 640, 512, 1280, 1024);
        EXPECT_NEAR(in.horizontal, c.horizontal, 1e-7f) << c.x << "," << c.y;
        EXPECT_NEAR(in.vertical, c.vertical, 1e-7f) << c.x << "," << c.y;
    }
    for (int size : {0, -5}) { // a window of no size: no turn, and nothing infinite
        const TurnInput in = mouseLookInput(1000, 0, 640, 512, size, size);
        EXPECT_EQ(in.horizontal, 0);
        EXPECT_EQ(in.vertical, 0);
    }
}
