// SPDX-License-Identifier: MIT
// scriptedFlight.h -- the benchmarks' window and their fixed flight: throttle 5, a slow turn,
// both guns firing twenty times a second, one 1/60 s step a frame, on a fixed seed
#pragma once

// Opens the game's window (as the game opens its own) on SKARVION_SEED=20261221 unless the
// caller set a seed, and waits until it is shown.
void openBenchWindow(const char* title);

// After initGame: OK clicked (ship 0, red, weapons 0) and the throttle at 5.
void startScriptedFlight();

// The script's step for frame number frame: the HUD's clock, updateWorld, the guns every third
// frame, and the turn unless turning is false (straight on into the field).
void scriptStep(int frame, bool turning = true);
