// SPDX-License-Identifier: MIT
// teamDealing.cpp -- the rivals' teams
#include "match/teamDealing.h"

#include "match/Match.h"
#include "match/matchPlay.h"
#include "scene/worldGlobals.h"

#include <cstddef>

namespace {

// Picks a team for each rival from its seat or spawn number, the selected mode and team, and the
// running match. A replacement's free seat decides first; otherwise Teams deals the player's team
// in too, and other modes cycle through the rest.
int otherTeam(int n) {
    int others[3], count = 0;
    for (int team = 0; team < kMatchTeams; ++team)
        if (team != gSelectedTeam)
            others[count++] = team;
    return others[(n < 0 ? 0 : n) % count];
}

} // namespace

int dealtTeam(int seat, int playerTeam) {
    if (playerTeam < 0 || playerTeam >= kMatchTeams)
        playerTeam = 0;
    const int turn = (seat < 0 ? 0 : seat) % kMatchTeams;
    if (turn == 0)
        return playerTeam;
    int other = 0;
    // other counts only teams that are not the player's. With playerTeam 1, seats 0 to 4 get teams
    // 1, 0, 2, 3, 1.
    for (int team = 0; team < kMatchTeams; ++team)
        if (team != playerTeam && ++other == turn)
            return team;
    return playerTeam;
}

int firstRivalTeam(int seat) {
    return gSelectedMode == MatchMode::Teams ? dealtTeam(seat, gSelectedTeam) : otherTeam(seat);
}

int dealtRivalTeam(int n) {
    const Match& match = currentMatch();
    if (!match.running())
        return otherTeam(n);
    const int seat = oldestFreeSeat();
    if (seat >= 0) // a replacement keeps its seat's colours
        return match.entrants()[std::size_t(seat)].team;
    if (match.mode() != MatchMode::Teams)
        return otherTeam(n);
    // Counts entrants rather than using n, which also grows with replacements and would shift the
    // deal.
    const int rivalsSoFar = int(match.entrants().size()) - (match.playerEntrant() >= 0 ? 1 : 0);
    return dealtTeam(rivalsSoFar, gSelectedTeam);
}
