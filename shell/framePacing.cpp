// SPDX-License-Identifier: MIT
// framePacing.cpp -- the frame's beat and the sleep before each step
#include "shell/framePacing.h"

#include "platform/swapControl.h"
#include "settings/Settings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

double period = 0; // seconds a frame; 0 until initFramePacing, and with SKARVION_MAX_FPS=0
double due = 0;

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

MaxFps parseMaxFps(const char* text) {
    if (!text || text[0] == '\0')
        return {kDefaultMaxFps, true};
    long value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9')
            return {kDefaultMaxFps, false};
        value = value * 10 + (*c - '0');
        if (value > kMostMaxFps)
            return {kDefaultMaxFps, false};
    }
    return {int(value), true};
}

PaceStep paceStep(double now, double due, double period) {
    if (period <= 0)
        return {0, now};
    if (due <= 0)
        return {0, now + period};
    if (now < due)
        return {due - now, due + period};
    return {0, now + period}; // late: a new beat from now, never a hurried frame to catch up
}

void initFramePacing() {
    const char* text = std::getenv(kMaxFpsVariable);
    // The variable wins over the settings' frame cap; unset, the settings' is used.
    const MaxFps max = text ? parseMaxFps(text) : MaxFps{gSettings.maxFps, true};
    if (!max.valid)
        std::fprintf(stderr,
                     "%s=\"%s\" is not a whole number of frames a second from 0 to %d: at most "
                     "%d frames a second\n",
                     kMaxFpsVariable, text, kMostMaxFps, kDefaultMaxFps);
    period = max.fps > 0 ? 1.0 / max.fps : 0;
    due = 0;
    applySyncSetting();
}

void applyFrameCapSetting() {
    if (std::getenv(kMaxFpsVariable))
        return; // the variable holds for the whole run
    period = gSettings.maxFps > 0 ? 1.0 / gSettings.maxFps : 0;
    due = 0;
}

int swapIntervalFor(SyncMode mode, bool adaptiveOffered) {
    switch (mode) {
    case SyncMode::On:
        return 1;
    case SyncMode::Adaptive:
        return adaptiveOffered ? -1 : 0;
    case SyncMode::Off:
        break;
    }
    return 0;
}

void applySyncSetting() {
    // Where the driver offers no swap control at all, the pacing's sleep alone sets the rate.
    requestSwapInterval(swapIntervalFor(gSettings.sync, adaptiveSyncOffered()));
}

void paceToNextFrame() {
    if (period <= 0)
        return;
    const PaceStep step = paceStep(steadySeconds(), due, period);
    due = step.nextDue;
    if (step.sleepSeconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(step.sleepSeconds));
}

double framePeriod() {
    return period;
}
