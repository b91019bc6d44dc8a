// SPDX-License-Identifier: MIT
// controlsInput_test.cpp -- the stick's dead zone and curve, the sync modes' swap intervals, the
// window options of the command line, SDL's virtual controller through the platform layer, and
// the variables winning over the settings file
#include "platform/gameController.h"
#include "settings/Settings.h"
#include "shell/commandLine.h"
#include "shell/framePacing.h"
#include "shell/gameSound.h"
#include "shell/playerInput.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks the steps that turn player and system settings into values the game uses: stick
// deflection into a response, sync mode into a swap interval, arguments into a window choice, and
// the environment or settings file into a volume. These run as tables of inputs and expected
// results. The controller test instead walks a virtual pad through one life, in an order that
// matters: open, attach, wait for the connect event, press and move, detach, close. Button and
// axis state is read after a poll has fetched SDL's events.
TEST(Stick, DeadZoneThenCurveWithTheSignKept) {
    // The range beyond the dead zone is stretched to 0..1 before the curve's power is taken: 0.575
    // with a zone of 0.15 gives 0.425 / 0.85 = 0.5, and curve 2 makes that 0.25. A value right on
    // the zone's edge gives 0, and 1.5 is held to 1.
    const struct {
        float value, deadZone, curve, expected;
    } cases[] = {
        {0.1f, 0.15f, 2, 0},       {0.15f, 0.15f, 2, 0},        {-0.15f, 0.15f, 1, 0},
        {1, 0.15f, 2, 1},          {-1, 0.15f, 2, -1},          {0.575f, 0.15f, 1, 0.5f},
        {0.575f, 0.15f, 2, 0.25f}, {-0.575f, 0.15f, 2, -0.25f}, {0.5f, 0, 1, 0.5f},
        {1.5f, 0.1f, 2, 1},        {0.5f, 0.9f, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(stickResponse(c.value, c.deadZone, c.curve), c.expected, 1e-5)
            << c.value << " " << c.deadZone << " " << c.curve;
}

TEST(Sync, AdaptiveWhereOfferedElseNoSyncAndTheSleep) {
    // Interval -1 is the adaptive one, which lets a late frame swap at once; it needs driver
    // support, so without the offer the answer is 0. On and Off do not depend on the offer.
    const struct {
        SyncMode mode;
        bool offered;
        int interval;
    } cases[] = {
        {SyncMode::Adaptive, true, -1}, {SyncMode::Adaptive, false, 0}, {SyncMode::On, true, 1},
        {SyncMode::On, false, 1},       {SyncMode::Off, true, 0},       {SyncMode::Off, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(swapIntervalFor(c.mode, c.offered), c.interval)
            << syncModeName(c.mode) << " " << c.offered;
}

TEST(CommandLine, WindowOptions) {
    // A size of 0 by 0 means none was given. The later option wins and takes the size with it:
    // 800x600 followed by --fullscreen ends as 0 by 0.
    const struct {
        std::vector<const char*> args;
        bool start;
        int status;
        bool given, fullscreen;
        int width, height;
    } cases[] = {
        {{"skarvion"}, true, 0, false, true, 0, 0},
        {{"skarvion", "--windowed"}, true, 0, true, false, 0, 0},
        {{"skarvion", "--windowed=1024x768"}, true, 0, true, false, 1024, 768},
        {{"skarvion", "--windowed=800x600", "--fullscreen"}, true, 0, true, true, 0, 0},
        {{"skarvion", "-display", ":3", "--windowed"}, true, 0, true, false, 0, 0},
        {{"skarvion", "--windowed=10x10"}, false, 2, false, true, 0, 0},
        {{"skarvion", "--windowed=big"}, false, 2, false, true, 0, 0},
        {{"skarvion", "--windowed=1024x768x2"}, false, 2, false, true, 0, 0},
    };
    for (const auto& c : cases) {
        std::FILE* out = std::tmpfile();
        const CommandLineAnswer a = answerCommandLine(int(c.args.size()), c.args.data(), out);
        std::fclose(out);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(a.startGame, c.start);
        EXPECT_EQ(a.status, c.status);
        // A refused command line is judged by startGame and status alone; the window columns of
        // those rows are not compared.
        if (!c.start)
            continue;
        EXPECT_EQ(a.windowModeGiven, c.given);
        EXPECT_EQ(a.fullscreen, c.fullscreen);
        EXPECT_EQ(a.width, c.width);
        EXPECT_EQ(a.height, c.height);
    }
}

// Polls until an event of kind comes, a generous number of times (SDL delivers at its pace).
bool pollFor(PadEvent::Kind kind, PadButton button, std::vector<PadEvent>& seen) {
    // Events met on the way are kept in seen, as polling has already taken them from the queue.
    // For Connected and Disconnected the button is ignored, so callers may pass whichever they
    // like.
    for (int pass = 0; pass < 200; ++pass) {
        std::vector<PadEvent> events;
        pollControllers(events);
        for (const PadEvent& e : events) {
            seen.push_back(e);
            if (e.kind == kind && (kind == PadEvent::Connected || kind == PadEvent::Disconnected ||
                                   e.button == button))
                return true;
        }
    }
    return false;
}

TEST(Controller, VirtualControllerPlugsPressesMovesAndUnplugs) {
    if (!openControllers("")) {
        GTEST_SKIP() << "SDL's game-controller subsystem could not start here";
    }
    std::vector<PadEvent> seen;
    const int pad = attachVirtualController();
    ASSERT_GE(pad, 0);
    // Fatal if it fails, because the presses and moves below need a connected pad.
    ASSERT_TRUE(pollFor(PadEvent::Connected, PadButton::A, seen));
    EXPECT_EQ(controllerCount(), 1);

    const PadButton buttons[] = {PadButton::A,
                                 PadButton::Start,
                                 PadButton::DpadUp,
                                 PadButton::RightShoulder,
                                 PadButton::RightTrigger,
                                 PadButton::LeftTrigger};
    for (PadButton button : buttons) {
        setVirtualButton(pad, button, true);
        // The press is awaited before the release is sent, so the held state can be checked in
        // between. The two triggers are expected to act as buttons here and as axes below.
        EXPECT_TRUE(pollFor(PadEvent::Pressed, button, seen)) << int(button);
        EXPECT_TRUE(padButtonHeld(button)) << int(button);
        setVirtualButton(pad, button, false);
        EXPECT_TRUE(pollFor(PadEvent::Released, button, seen)) << int(button);
    }

    const struct {
        PadAxis axis;
        float value;
    } axes[] = {{PadAxis::LeftX, 1},
                {PadAxis::LeftX, -1},
                {PadAxis::LeftY, 0.5f},
                {PadAxis::RightX, -0.75f},
                {PadAxis::LeftTrigger, 1}};
    for (const auto& a : axes) {
        setVirtualAxis(pad, a.axis, a.value);
        std::vector<PadEvent> events;
        pollControllers(events);
        // SDL carries an axis as a 16-bit integer, so a value such as 0.5 comes back only nearly
        // the same.
        EXPECT_NEAR(padAxis(a.axis), a.value, 0.01) << int(a.axis);
        setVirtualAxis(pad, a.axis, 0);
    }

    detachVirtualController(pad);
    EXPECT_TRUE(pollFor(PadEvent::Disconnected, PadButton::A, seen));
    EXPECT_EQ(controllerCount(), 0);
    EXPECT_EQ(padAxis(PadAxis::LeftX), 0);
    closeControllers();
}

} // namespace

namespace {

// The variables keep working and win over the settings file's values.
TEST(SettingsAndVariables, TheVariableWinsOverTheFile) {
    const struct {
        const char* variable;
        int fileVolume;
        int expected;
    } cases[] = {{nullptr, 35, 35}, {"70", 35, 70}, {"0", 35, 0}, {"loud", 35, kDefaultVolume}};
    // A variable of "0" is a real volume, not an unset one. Text that is no number gives the
    // default, not the file's 35.
    for (const auto& c : cases) {
        c.variable ? setenv(kVolumeVariable, c.variable, 1) : unsetenv(kVolumeVariable);
        gSettings.masterVolume = c.fileVolume;
        EXPECT_EQ(requestedVolume(), c.expected) << (c.variable ? c.variable : "unset");
    }
    // The environment and gSettings belong to the whole process, so both are put back for the
    // tests that follow.
    unsetenv(kVolumeVariable);
    gSettings = Settings();
}

} // namespace
