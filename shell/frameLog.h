// SPDX-License-Identifier: MIT
// frameLog.h -- an optional record of every frame's timing and view, for measuring the game
#pragma once

// The environment variable naming the log file; unset or empty: no log, and nothing changes.
constexpr const char* kFrameLogVariable = "SKARVION_FRAME_LOG";
constexpr long kMaxLoggedFrames = 100000; // frames written at most (about 15 MB), then no more

// Reads SKARVION_FRAME_LOG once and creates that file. The file must not exist yet: an existing
// file is never overwritten. A file that cannot be created is reported on standard error and
// the game goes on without a log. Each line reaches the file as its frame is drawn. Call once,
// at start.
void openFrameLog();

// While a log is open, writes one line for the frame being drawn: gFrameSeconds, the seconds
// since the previous call on the steady clock (0 on the first), 1 in the menu or 0 in flight,
// and the 16 values of the current model-view matrix (the view, when called right after the
// camera has set it). The first call writes the header lines first (starting with "#"): the
// renderer, the window size and the asteroid groups' sizes. Needs the GL context.
void logFrame();
