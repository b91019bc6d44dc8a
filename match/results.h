// SPDX-License-Identifier: MIT
// results.h -- what the results screen shows of an ended match, as text: the winner, the team
// standings, a row for every craft's place, the player's own row marked
#pragma once

#include <array>
#include <string>
#include <vector>

class Match;

constexpr int kResultColumns = 7; // place, name, team, kills, losses, accuracy, longest life

struct ResultsSheet {
    std::string title; // "You win", "Rival 3 wins", "Blue team wins", "A draw at 4 kills"
    std::string teams; // Teams: "Red 10   Blue 7   Green 2"; empty otherwise
    std::vector<std::array<std::string, kResultColumns>> rows; // the heading row first
    int playerRow = -1; // the player's row in rows, -1 when none
    std::string best;   // whether this is the player's best (records)
    std::string record; // the player's records for these choices
    std::string keys;   // "Enter: another match   M: the menu   Escape: quit"
};

// The name the results give an entrant: "You", "Rival N" (N its entrant number), in a Teams
// match "Wingman N" on the player's team.
std::string entrantName(const Match& match, int entrant);

// The sheet of match, ranked as Match::ranking; best and record come from the records.
ResultsSheet resultsSheet(const Match& match, const std::string& best, const std::string& record);
