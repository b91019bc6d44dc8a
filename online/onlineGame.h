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

// A join that does not hold up the frames (the Join screen's): startJoining connects (a host
// name is resolved there and then) and gives the server up to waitMs to answer; false with the
// reason in error when it cannot even start. Any server joined or lost before is forgotten first.
bool startJoining(const std::string& host, uint16_t port, const std::string& name, uint32_t waitMs,
                  std::string& error);
enum class JoinProgress { Waiting, Joined, Failed };
// Serves the network once, without waiting. Joined: as joinServer's true, but the world is the
// caller's to rebuild for serverFieldSeed(). Failed: the reason in error ("the server at
// HOST:PORT refused: ...", "no answer from a server at HOST:PORT"), nothing of the game changed.
JoinProgress continueJoining(std::string& error);

// The server's mode and limit as the menu's choices (gSelectedMode, gSelectedLimit), again: over
// the remembered choices that start-up loads after --connect has joined. Nothing when not joined.
void holdServerMatch();

// The rock-field seed of the server joined (0 before any).
uint32_t serverFieldSeed();

// Back to no server at all: a joined one left, a lost one or a join under way forgotten, the
// other crafts gone from the world, lostServerLine() "" again. The offline game plays on.
void forgetServer();

bool onlineGame(); // joined (and not since lost)

// "Server NAME: Free for all, 10 kills": the server's match, for the menu and the log.
std::string serverMatchLine();

// "Server lost: the server closed - Enter: back to the menu": once a joined server has closed or
// gone, for the line over the view, in flight and in the menu alike, until forgetServer; ""
// before (and without --connect).
std::string lostServerLine();

// Every idle pass, in the menu too: the network served, the snapshots and events taken (the
// HUD's counts, the own craft's deaths and respawns), the other crafts placed where they were
// about 100 ms ago. A lost server: one line on stderr, lostServerLine() from then on, and the
// game plays on alone until the player goes back to the menu.
void serviceOnline(bool inFlight);

// In flight, in place of updateWorld: fixed steps of 1/60 s for the seconds elapsed, each
// turning the own craft by the held look, sending the step's controls and stepping the local
// world (the own craft's prediction).
void stepOnline(float seconds);

// The mouse look's (and the stick's) turn of this frame as a rate: radians each step of the
// next stepOnline turns by, yaw and pitch. A frame at 20 fps turns three steps' worth, one at
// 60 fps one: the server flies the craft the same at any frame rate. Held until the next call.
void holdOnlineLook(float horizontal, float vertical);

// The HUD's standing line of the server's match, as its events tell it ("" when not joined).
std::string onlineStandingLine();

// The server's match ended and the next has not begun: its results, from the events since this
// game joined, show over the flight until the server's next match.
bool onlineMatchOver();
const ResultsSheet& onlineResults();
// The keys line of those results: the server, not a key, starts the next match.
constexpr const char* kServerResultsKeys =
    "The server starts the next match shortly   Escape: quit";

// The other crafts placed in the world this frame (alive, where they are drawn), for the combat
// HUD's marks; borrowed until the next serviceOnline. Empty when not joined.
std::vector<const Player*> shownCrafts();

// The other crafts' shots, in the transparent pass beside the game's own (nothing alone).
void drawShownShots();

// Leaves the server (the game ends).
void leaveServer();
