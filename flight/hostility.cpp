// SPDX-License-Identifier: MIT
// hostility.cpp -- the two rules of who may fight whom
#include "flight/hostility.h"

#include "flight/Player.h"

bool differentTeams(const Player& a, const Player& b) {
    return &a != &b && a.team != b.team;
}

bool everyOther(const Player& a, const Player& b) {
    return &a != &b;
}

HostilityRule gHostility = differentTeams;
