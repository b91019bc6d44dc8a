// SPDX-License-Identifier: MIT
// standings.cpp -- the HUD's line of the match
#include "match/standings.h"

#include "match/Match.h"

#include <cmath>
#include <cstdio>

// Builds the HUD's one-line standing from a running match, reading it afresh on each call and
// keeping nothing. The mode picks the first part, team kills or the player's own and the leader's;
// the kill or time limit is then appended to either.
const char* const kTeamNames[4] = {"Red", "Blue", "Green", "White"};

namespace {

std::string limitText(const Match& match) {
    char text[48];
    if (match.limit().kills > 0)
        std::snprintf(text, sizeof text, "First to %d", match.limit().kills);
    else
        std::snprintf(text, sizeof text, "Time left %s", clockText(match.secondsLeft()).c_str());
    return text;
}

std::string teamsText(const Match& match) {
    const int player = match.playerEntrant();
    // Without a player entrant, -1 equals no team in the loop, so no team is marked.
    const int ownTeam = player >= 0 ? match.entrants()[size_t(player)].team : -1;
    std::string line;
    for (int team = 0; team < kMatchTeams; ++team) {
        bool inPlay = false;
        for (const MatchEntrant& e : match.entrants())
            inPlay = inPlay || e.team == team;
        // A team without entrants is left out.
        if (!inPlay)
            continue;
        char text[40];
        std::snprintf(text, sizeof text, "%s %d%s   ", kTeamNames[team], match.teamKills(team),
                      team == ownTeam ? " (you)" : "");
        line += text;
    }
    return line;
}

} // namespace

std::string clockText(float seconds) {
    // Rounding up keeps 0:00 for when time is really up: 0.3 shows 0:01, and 246.2 becomes 247,
    // shown as 4:07. Zero and negative times give 0:00.
    const int whole = seconds > 0 ? int(std::ceil(seconds)) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

std::string standingLine(const Match& match) {
    if (!match.running())
        return "";
    if (match.mode() == MatchMode::Teams)
        return teamsText(match) + limitText(match);
    const int player = match.playerEntrant();
    char text[48];
    std::snprintf(text, sizeof text, "Kills %d   Leader %d   ",
                  player >= 0 ? match.entrants()[size_t(player)].kills : 0, match.leaderKills());
    return text + limitText(match);
}
