// SPDX-License-Identifier: MIT
// remoteCrafts.h -- the crafts flown from other machines (a server's players): stepped with the
// world, fought by the rivals, entrants of the match like the local craft
#pragma once

#include <vector>

class RemotePlayer;

// Adds craft (borrowed: its owner frees it after removeRemoteCraft) to the crafts stepped.
void addRemoteCraft(RemotePlayer* craft);
void removeRemoteCraft(const RemotePlayer* craft); // nothing when it is not there

const std::vector<RemotePlayer*>& remoteCrafts(); // in the order added

// One step of seconds for every remote craft, after the local one.
void updateRemoteCrafts(float seconds);
