// SPDX-License-Identifier: MIT
// remoteCrafts.cpp -- the list of remote crafts
#include "match/remoteCrafts.h"

#include "flight/RemotePlayer.h"

#include <algorithm>

namespace {
// Keeps a list of borrowed craft pointers, without nulls or duplicates, and steps each in the
// order added.
std::vector<RemotePlayer*> crafts;
} // namespace

void addRemoteCraft(RemotePlayer* craft) {
    if (craft && std::find(crafts.begin(), crafts.end(), craft) == crafts.end())
        crafts.push_back(craft);
}

void removeRemoteCraft(const RemotePlayer* craft) {
    // Closes the gap without reordering the crafts that remain.
    crafts.erase(std::remove(crafts.begin(), crafts.end(), craft), crafts.end());
}

const std::vector<RemotePlayer*>& remoteCrafts() {
    return crafts;
}

void updateRemoteCrafts(float seconds) {
    for (RemotePlayer* craft : crafts)
        craft->update(seconds);
}
