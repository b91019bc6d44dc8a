// SPDX-License-Identifier: MIT
// hostility.h -- who may fight whom: the rule a match sets and the rivals' pilots ask
#pragma once

class Player;

// True when craft a may choose craft b as its target. Both rules leave out a itself; neither looks
// at alive (the caller chooses among live crafts).
using HostilityRule = bool (*)(const Player& a, const Player& b);

bool differentTeams(const Player& a, const Player& b); // b is of another team than a
bool everyOther(const Player& a, const Player& b);     // every craft but a itself: free for all

// The rule in force: differentTeams until a match chooses another.
extern HostilityRule gHostility;

inline bool mayTarget(const Player& a, const Player& b) {
    return gHostility(a, b);
}
