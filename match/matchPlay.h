// SPDX-License-Identifier: MIT
// matchPlay.h -- the match in play: started by OK (or Enter after a match) when rivals were
// chosen, fed with the game's events, ended by its limit; the sides dealt to the rivals
#pragma once

class Match;
class Player;

// Listens to the game's events. Once at start-up, before initRivals: the match is set up when a
// flight starts before the rivals spawn into it.
void initMatch();

bool matchInPlay(); // a match runs: its standing shows on the HUD
bool matchOver();   // a match ended: the world stands still and the results show
const Match& currentMatch();

// One step of match time (seconds), from the world's step: a time limit may end the match. The
// first step of a match is not counted: it measures the time the menu showed.
void updateMatch(float seconds);

// The team the next rival spawned as number n (from 0, counting every spawn of the flight)
// takes. In a match a replacement takes the seat, and team, of the oldest dead rival not yet
// replaced; in a Teams match a first spawn takes the team dealt to its seat (dealtTeam);
// otherwise, as without a match, the three teams other than the player's in turn.
int dealtRivalTeam(int n);

// The team rival seat n (from 0) is first dealt in a match of the held choices (gSelectedMode,
// gSelectedTeam): what dealtRivalTeam gives the first spawns.
int firstRivalTeam(int seat);

// The entrant a craft plays for in the current match, -1 when none.
int matchEntrantOf(const Player& craft);

// Forgets the match and every craft it knew (tests; back to the menu).
void clearMatch();
