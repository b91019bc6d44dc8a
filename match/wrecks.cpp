// SPDX-License-Identifier: MIT
// wrecks.cpp -- the retired crafts and the check that frees them
#include "match/wrecks.h"

#include "flight/Player.h"
#include "flight/Projectile.h"
#include "flight/projectileList.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps retired crafts alive while shots still point to them. A craft leaves the world's list and
// joins this one, which owns it; a later sweep deletes those no shot names.
std::vector<Player*>& wrecks() {
    static std::vector<Player*> list;
    return list;
}

bool ownsAShot(const Player* craft) {
    return std::any_of(gProjectiles.begin(), gProjectiles.end(),
                       [craft](const Projectile* shot) { return shot->owner == craft; });
}

} // namespace

void retireCraft(Player* craft) {
    if (!craft)
        return;
    // Retire a craft only once: a second entry would be deleted twice.
    gObjectList.remove(craft);
    wrecks().push_back(craft);
}

void freeSpentWrecks() {
    std::vector<Player*>& list = wrecks();
    for (auto it = list.begin(); it != list.end();) {
        if (ownsAShot(*it)) {
            ++it;
            continue;
        }
        delete *it;
        // erase returns the next element, so the loop must not advance again.
        it = list.erase(it);
    }
}

void freeAllWrecks() {
    for (Player* craft : wrecks())
        delete craft;
    wrecks().clear();
}

int wreckCount() {
    return int(wrecks().size());
}
