// SPDX-License-Identifier: MIT
// serverSwitch.h -- the game going from alone to a server's match and back, from the menu: the
// rock field of the server's seed and its match in the menu, then the offline game's own again
#pragma once

// Before the Join screen opens: the offline game's seed, mode and limit, for the way back. Kept
// only while the game is offline (a game started with --connect has none but the server's).
void keepOfflineGame();

// A join from the Join screen accepted: the field rebuilt for the server's seed (as --connect
// builds it), the server's mode and limit highlighted in the menu.
void joinedFromMenu();

// Back to the offline game, in the menu: any server forgotten, a flight ended as the results'
// M ends it, the field, mode and limit keepOfflineGame kept.
// Nothing changes for a game that was offline already.
void backOffline();

// Enter (or a click on the line) while the lost server's line shows: backOffline, and true.
// False, nothing done, while no server has been lost.
bool leaveLostServer();

// The lost server's line, when one shows, covers the window's top rows: (x, y) in GL window
// coordinates with y up.
bool onLostServerLine(int x, int y);
