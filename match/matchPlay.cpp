// SPDX-License-Identifier: MIT
// matchPlay.cpp -- the listener that keeps the match: entrants for crafts, kills, shots, the end
#include "match/matchPlay.h"

#include "flight/LocalPlayer.h"
#include "flight/Player.h"
#include "flight/Projectile.h"
#include "flight/RemotePlayer.h"
#include "flight/Rival.h"
#include "flight/hostility.h"
#include "match/Match.h"
#include "match/matchChoice.h"
#include "match/remoteCrafts.h"
#include "events/gameEvents.h"
#include "scene/worldGlobals.h"

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr int kShotsPerFiring = 2;

Match match;
std::map<const Player*, int> entrantOfCraft; // every craft of the match, only compared
std::set<const Player*> flying;              // crafts of the match alive now
std::deque<int> freeSeats;                   // rival entrants whose craft died, oldest first
std::map<int, int> entrantOfPlace;           // a server's player places and their entrants
// Players' entrants whose craft left the server with nothing recorded: a later joiner takes one,
// so that players coming and going without a shot do not grow the match without bound.
std::vector<int> idlePlayerSeats;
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

    static int newPlayerEntrant(int team) {
        if (idlePlayerSeats.empty())
            return match.addEntrant(true, team);
        const int entrant = idlePlayerSeats.back();
        idlePlayerSeats.pop_back();
        match.renewEntrant(entrant, true, team);
        return entrant;
    }

    void join(const Player& craft) {
        int entrant = -1;
        if (const auto* remote = dynamic_cast<const RemotePlayer*>(&craft)) {
            const auto found = entrantOfPlace.find(remote->place);
            entrant = found != entrantOfPlace.end() ? found->second : newPlayerEntrant(craft.team);
            entrantOfPlace[remote->place] = entrant;
        } else if (dynamic_cast<const LocalPlayer*>(&craft)) {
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
    startMatchOf(gSelectedMode, matchLimit(gSelectedLimit));
}

void startMatchOf(MatchMode mode, MatchLimit limit) {
    clearMatch();
    match.start(mode, limit);
    gHostility = mode == MatchMode::Teams ? differentTeams : everyOther;
    if (gLocalPlayer)
        listener.join(*gLocalPlayer);
    for (const RemotePlayer* remote : remoteCrafts())
        if (remote->alive)
            listener.join(*remote);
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

void leaveMatch(const Player& craft) {
    if (!flying.erase(&craft))
        return;
    const int entrant = entrantOf(&craft);
    match.recordLife(entrant, craft.clock);
    if (match.validEntrant(entrant) && !match.entrants()[size_t(entrant)].player)
        freeSeats.push_back(entrant);
    if (const auto* remote = dynamic_cast<const RemotePlayer*>(&craft)) {
        entrantOfPlace.erase(remote->place);
        if (match.validEntrant(entrant)) {
            const MatchEntrant& left = match.entrants()[size_t(entrant)];
            if (left.kills == 0 && left.losses == 0 && left.shots == 0)
                idlePlayerSeats.push_back(entrant);
        }
    }
}

int matchEntrantOf(const Player& craft) {
    return entrantOf(&craft);
}

void clearMatch() {
    match = Match();
    entrantOfCraft.clear();
    flying.clear();
    freeSeats.clear();
    entrantOfPlace.clear();
    idlePlayerSeats.clear();
    firstStep = true;
}
