// SPDX-License-Identifier: MIT
// matchChoice.h -- what the menu chooses for a match: the mode and the limit
#pragma once

enum class MatchMode {
    FreeForAll, // every craft for itself
    Teams,      // the rivals dealt into the four teams, the player's wingmen among them
};

// A match's goal: the first to kills, or the most kills when seconds run out.
struct MatchLimit {
    int kills;     // kills that win; 0 for a time limit
    float seconds; // seconds of match time for a time limit; 0 for a kill limit
};

constexpr int kMatchLimitCount = 4;
constexpr int kDefaultMatchLimit = 1; // 10 kills

// The menu's label of row index: "5 kills", "10 kills", "20 kills", then the time limit, "5
// minutes" unless SKARVION_TIME_LIMIT makes it another length ("90 seconds", "2 minutes").
const char* matchLimitLabel(int index);

// The limit of row index (0 to 3; others: the default). The time limit's seconds come from
// SKARVION_TIME_LIMIT when it holds a whole number of seconds from 10 to 3600, else 300.
MatchLimit matchLimit(int index);

constexpr const char* kTimeLimitVariable = "SKARVION_TIME_LIMIT";

extern MatchMode gSelectedMode; // set by the menu's mode group; FreeForAll at start
extern int gSelectedLimit;      // row of the limit group, 0 to 3; kDefaultMatchLimit at start
