// SPDX-License-Identifier: MIT
// framePacing.h -- at most SKARVION_MAX_FPS frames a second (60 unless it says otherwise)
#pragma once

// Two of the game's rates are per frame (speed toward throttle, a shot's 100-step life) and the
// mouse look turns per idle pass, so the game plays as tuned only at a steady rate. Frames are
// paced to at most this many a second by sleeping before the next step reads its input, never
// between a step and its frame; a frame that is already late starts at once, so below the limit
// nothing changes, and the beat starts again from it.
constexpr int kDefaultMaxFps = 60;
constexpr int kMostMaxFps = 100000; // a larger figure is taken as a mistake
constexpr const char* kMaxFpsVariable = "SKARVION_MAX_FPS";

struct MaxFps {
    int fps;    // 0: no pacing
    bool valid; // false: the text was not a whole number from 0 to kMostMaxFps; fps is the default
};

// SKARVION_MAX_FPS's text: unset or empty gives the default; "0" none; digits only otherwise.
MaxFps parseMaxFps(const char* text);

struct PaceStep {
    double sleepSeconds; // to sleep before the step, 0 or more
    double nextDue;      // when the frame after it may start
};

// One frame's pacing: now and due on one steady clock in seconds (due 0: no frame yet), period
// the seconds a frame (0 or less: no pacing). Early: sleep until due, the next due a period on.
// Late, by however little: no sleep, and a new beat from now, so the frame after a late one
// comes a whole period later. Keeping the old beat instead would hurry the next frames to make
// up the lost time: on a busy machine that gave intervals of a few milliseconds after each long
// one, felt as a stutter, and the two per-frame rates would run fast for those frames.
PaceStep paceStep(double now, double due, double period);

// Reads SKARVION_MAX_FPS once (an invalid value is named on standard error, once, and the
// default used; unset, the settings' frame cap) and sets the settings' sync. Needs the window's
// GL context current. Until it runs, frames are not paced.
void initFramePacing();

// The settings' frame cap now (unless SKARVION_MAX_FPS holds), and their sync.
void applyFrameCapSetting();
void applySyncSetting();

enum class SyncMode;
// The swap interval for a sync setting: on 1; adaptive -1 where offered, else 0 (no sync, the
// pacing's sleep alone); off 0.
int swapIntervalFor(SyncMode mode, bool adaptiveOffered);

// Sleeps until the next frame's time; the idle handler calls it first, before reading input.
void paceToNextFrame();

// The cap's seconds a frame, 0 with no pacing (or before initFramePacing).
double framePeriod();
