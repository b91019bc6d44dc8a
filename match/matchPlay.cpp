// SPDX-License-Identifier: MIT
// matchPlay.cpp -- the listener that keeps the match: entrants for crafts, kills, shots, the end
#include "match/matchPlay.h"

#include "flight/LocalPlayer.h"
#include "flight/Player.h"
#include "flight/Projectile.h"
#include "flight/Rival.h"
#include "flight/hostility.h"
#include "match/Match.h"
#include "match/matchChoice.h"
#include "events/gameEvents.h"
#include "scene/worldGlobals.h"

#include <cstddef>
#include <deque>
#include <map>
#include <set>

namespace {

constexpr int kShotsPerFiring = 2;

Match match;
std::map<const Player*, int> entrantOfCraft; // every craft of the match, only compared
std::set<const Player*> flying;              // crafts of the match alive now
std::deque<int> freeSeats;                   // rival entrants whose craft died, oldest first
// The first step after OK measures from the world's set-up or the menu's return, however long
// the menu showed (up to 10 seconds): the match's clock starts with the step after it.
bool firstStep = true;

int entrantOf(const Player* craft) {
    if (!craft)
        return -1;
    const auto found = entrantOfCraft.find(craft);
    return found == entrantOfCraft.end() ? -1 : found->second;
}

void finish() {
    for (const Player* craft : flying)
        match.recordLife(entrantOf(craft), craft->clock);
    tellMatchEnd();
}

class MatchListener final : public GameListener {
  public:
    void onSpawn(const Player& craft) override {
        if (match.running())
            join(craft);
    }
    void onFire(const Player& craft, const Weapon&) override {
        match.recordShots(entrantOf(&craft), kShotsPerFiring);
    }
    void onShotHit(const Projectile& shot, const Object3d& target, const Vector3&) override {
        if (dynamic_cast<const Player*>(&target))
            match.recordHit(entrantOf(shot.owner));
    }
    void onDeath(const Player& craft, const Player* killer) override {
        const int victim = entrantOf(&craft);
        if (!match.running() || victim < 0)
            return;
        flying.erase(&craft);
        if (!match.entrants()[size_t(victim)].player)
            freeSeats.push_back(victim);
        if (match.recordDeath(victim, entrantOf(killer), craft.clock) && killer)
            tellScore(craft, *killer);
        if (match.over())
            finish();
    }

    void join(const Player& craft) {
        int entrant = -1;
        if (dynamic_cast<const LocalPlayer*>(&craft)) {
            entrant = match.playerEntrant();
            if (entrant < 0)
                entrant = match.addEntrant(true, craft.team);
        } else if (!freeSeats.empty()) {
            entrant = freeSeats.front();
            freeSeats.pop_front();
        } else {
            entrant = match.addEntrant(false, craft.team);
        }
        entrantOfCraft[&craft] = entrant;
        flying.insert(&craft);
    }
};
MatchListener listener;

} // namespace

void initMatch() {
    addGameListener(&listener);
}

void startMatch() {
    clearMatch();
    if (gSelectedRivals <= 0)
        return; // the design's flight: no match
    match.start(gSelectedMode, matchLimit(gSelectedLimit));
    gHostility = gSelectedMode == MatchMode::Teams ? differentTeams : everyOther;
    if (gLocalPlayer)
        listener.join(*gLocalPlayer);
    tellMatchStart();
}

bool matchInPlay() {
    return match.running();
}

bool matchOver() {
    return match.over();
}

const Match& currentMatch() {
    return match;
}

void updateMatch(float seconds) {
    if (!match.running())
        return;
    if (firstStep) {
        firstStep = false;
        return;
    }
    match.advance(seconds);
    if (match.over())
        finish();
}

int oldestFreeSeat() {
    return freeSeats.empty() ? -1 : freeSeats.front();
}

int matchEntrantOf(const Player& craft) {
    return entrantOf(&craft);
}

void clearMatch() {
    match = Match();
    entrantOfCraft.clear();
    flying.clear();
    freeSeats.clear();
    firstStep = true;
}
