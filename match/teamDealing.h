// SPDX-License-Identifier: MIT
// teamDealing.h -- which team each rival flies for: in turn the teams other than the player's,
// or in a Teams match dealt so that the player has wingmen; a replacement keeps its seat's team
#pragma once

// The team rival seat n (from 0) is dealt in a Teams match with the player on playerTeam: in
// turn the player's own team (a wingman), then the three others in team order, and round again;
// so 2 rivals are one wingman and one foe, 4 a wingman and one of each other team, 8 two
// wingmen and two of each other team. A team out of range counts as 0.
int dealtTeam(int seat, int playerTeam);

// The team rival seat n is first dealt in a match of the held choices (gSelectedMode,
// gSelectedTeam): dealtTeam in Teams, else the three teams other than the player's in turn.
int firstRivalTeam(int seat);

// The team the next rival spawned as number n (from 0, counting every spawn of the flight)
// takes: in a match a replacement takes the seat, and team, of the oldest dead rival not yet
// replaced, a first spawn its seat's firstRivalTeam; without a match the three teams other than
// the player's in turn, as always.
int dealtRivalTeam(int n);
