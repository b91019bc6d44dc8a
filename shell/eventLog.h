// SPDX-License-Identifier: MIT
// eventLog.h -- an optional record of the game's events, one JSON object a line, for tests and
// for players who keep statistics
#pragma once

#include <cstdio>

// The environment variable naming the log file; unset or empty: no log, and nothing changes.
constexpr const char* kEventLogVariable = "SKARVION_EVENT_LOG";
constexpr long kMaxLoggedEvents = 100000; // lines written at most (a few MB), then no more

// Reads SKARVION_EVENT_LOG and creates that file; it must not exist yet (an existing file is
// never overwritten). A file that cannot be created is reported on standard error and the game
// goes on without a log. Then listens to the game's events and writes the "start" line. Call
// once, when the world has been set up: "ms" counts from then.
void openEventLog();

// The same onto a file already open (tests); the log writes to it from now on, and flushes
// every line. Null: the log stops listening.
void startEventLog(std::FILE* file);
