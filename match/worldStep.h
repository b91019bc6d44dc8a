// SPDX-License-Identifier: MIT
// worldStep.h -- one simulation step of the whole world: the one step both clocks run (the
// game's loop, one step per idle pass, and the fixed-step driver of match/FixedStepClock.h)
#pragma once

// Steps the world by seconds (any length the caller's clock gives): the shots first, then the
// local craft, then the remote ones (a server's players), then the rivals, then frees the wrecks
// whose last shot is spent, then runs the match's clock.
void updateWorld(float seconds);
