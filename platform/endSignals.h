// SPDX-License-Identifier: MIT
// endSignals.h -- SIGTERM, SIGINT and SIGHUP turned into a request the game loop answers
#pragma once

// Catches SIGTERM, SIGINT and SIGHUP: the handler only notes the signal, and the game loop ends
// the game as Escape does (its logs completed, sound closed). A second signal of the same kind
// while the game is still ending (or busy loading) ends the process at once, as by default. A
// signal the game was started with ignored (nohup, a shell's background job) stays ignored.
// Call once, at start.
void catchEndSignals();

// The signal caught first (SIGTERM, SIGINT or SIGHUP), or 0 while none has come.
int endSignalCaught();
