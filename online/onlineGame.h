// SPDX-License-Identifier: MIT
// onlineGame.h -- the game joined to a server (skarvion --connect): the server flies every craft;
// this machine sends its player's controls each step, predicts its own craft from them and
// corrects it toward the server's state, and shows the other crafts a little in the past,
// between the server's snapshots. Without --connect none of it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Player;
struct ResultsSheet;

// Connects to host:port as name and waits up to waitMs for the server's answer. True once
// accepted: the server's rock-field seed is the game's (useGameSeed), its mode and limit the
// menu's. False with a line on stderr (the server's refusal, no answer, a host that does not
// resolve). Before the world is built.
bool joinServer(const std::string& host, uint16_t port, const std::string& name,
                uint32_t waitMs = 5000);

bool onlineGame(); // joined (and not since lost)

// "Server NAME: Free for all, 10 kills": the server's match, for the menu and the log.
std::string serverMatchLine();

// "Server lost: the server closed - ...": once a joined server has closed or gone, for the line
// over the view, in flight and in the menu alike; "" before (and without --connect).
std::string lostServerLine();

// Every idle pass, in the menu too: the network served, the snapshots and events taken (the
// HUD's counts, the own craft's deaths and respawns), the other crafts placed where they were
// about 100 ms ago. A lost server: one line on stderr, lostServerLine() from then on, and the
// game plays on alone.
void serviceOnline(bool inFlight);

// In flight, in place of updateWorld: fixed steps of 1/60 s for the seconds elapsed, each
// sending the step's controls and stepping the local world (the own craft's prediction).
void stepOnline(float seconds);

// The HUD's standing line of the server's match, as its events tell it ("" when not joined).
std::string onlineStandingLine();

// The server's match ended and the next has not begun: its results, from the events since this
// game joined, show over the flight until the server's next match.
bool onlineMatchOver();
const ResultsSheet& onlineResults();

// The other crafts placed in the world this frame (alive, where they are drawn), for the combat
// HUD's marks; borrowed until the next serviceOnline. Empty when not joined.
std::vector<const Player*> shownCrafts();

// The other crafts' shots, in the transparent pass beside the game's own (nothing alone).
void drawShownShots();

// Leaves the server (the game ends).
void leaveServer();
