// SPDX-License-Identifier: MIT
// matchPlay.h -- the match in play: started by OK (or Enter after a match) when rivals were
// chosen, fed with the game's events, ended by its limit; the sides dealt to the rivals
#pragma once

class Match;
class Player;

// Listens to the game's events: spawns, shots, hits and deaths feed the match. Once at start-up,
// after the event log (which writes a death before its score).
void initMatch();

// The flight's start (beginFlight, after the listeners heard of it and before the rivals
// spawn): a match of the held choices when rivals were chosen, with the player's craft in it;
// the hostility rule of its mode; the listeners told. Without rivals: no match.
void startMatch();

bool matchInPlay(); // a match runs: its standing shows on the HUD
bool matchOver();   // a match ended: the world stands still and the results show
const Match& currentMatch();

// One step of match time (seconds), from the world's step: a time limit may end the match. The
// first step of a match is not counted: it measures the time the menu showed.
void updateMatch(float seconds);

// The rival entrant whose craft died longest ago and is not replaced yet: the seat the next
// rival takes. -1 when none.
int oldestFreeSeat();

// The entrant a craft plays for in the current match, -1 when none.
int matchEntrantOf(const Player& craft);

// Forgets the match and every craft it knew (tests; back to the menu).
void clearMatch();
