// SPDX-License-Identifier: MIT
// matchPlay.h -- the match in play: started by OK (or Enter after a match) when rivals were
// chosen, fed with the game's events, ended by its limit; the sides dealt to the rivals
#pragma once

#include "match/matchChoice.h"

class Match;
class Player;

// Listens to the game's events: spawns, shots, hits and deaths feed the match. Once at start-up,
// after the event log (which writes a death before its score).
void initMatch();

// The flight's start (beginFlight, after the listeners heard of it and before the rivals
// spawn): a match of the held choices when rivals were chosen, with the player's craft in it;
// the hostility rule of its mode; the listeners told. Without rivals: no match.
void startMatch();

// A match of mode and limit whatever the held choices (a server's): as startMatch, with the
// crafts already in the world not yet in it (each joins at its spawn).
void startMatchOf(MatchMode mode, MatchLimit limit);

// craft leaves the match without dying (a player who left the server, a rival whose seat a
// player took): its life so far counts for the longest, a rival's seat is free for the next
// rival, a remote player's place forgets its entrant (given to a later player when it recorded
// nothing: no shot, kill or loss). Before the craft is freed.
void leaveMatch(const Player& craft);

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
