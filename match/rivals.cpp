// SPDX-License-Identifier: MIT
// rivals.cpp -- where rivals come from, how each step flies them and where they go
#include "match/rivals.h"

#include "assets/Spacecraft.h"
#include "flight/Burst.h"
#include "flight/LocalPlayer.h"
#include "flight/Rival.h"
#include "flight/RivalRandom.h"
#include "flight/Weapon.h"
#include "flight/hostility.h"
#include "flight/lineOfFire.h"
#include "match/teamDealing.h"
#include "scene/BoundingSphere.h"
#include "events/gameEvents.h"
#include "match/gameSeed.h"
#include "scene/worldGlobals.h"
#include "match/wrecks.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCraftRadius = 0.6f;      // a craft's shield
constexpr int kSpawnTries = 64;           // spots tried per spawn; none clear: try next step
constexpr float kLookAheadSeconds = 1.5f; // of flight at the current speed: the path checked
constexpr float kLookAheadLeast = 6;      // world units of path checked even when slow
constexpr float kPathClearance = 1.5f;    // world units around the shield kept free of rock
constexpr unsigned kSenseEvery = 3;       // steps between two looks for rocks ahead
constexpr float kTargetGraceSeconds = 3;  // a new craft of the player's is let be that long

struct Rock {
    const Vector3* centre; // the asteroid's position; rocks never move or leave
    float radius;
};

// Everything the rivals' match keeps, in one place: clearRivals resets it whole.
struct Match {
    RivalRandom generator;
    int chosen = 0;  // rivals kept in play
    int spawned = 0; // rivals made so far: picks the team and the ship
    Vector3 fieldLow, fieldHigh; // the box around every rock centre
    std::vector<Rock> rocks;
    std::vector<RivalInPlay> rivals; // in spawn order
    unsigned steps = 0;              // steps flown with rivals
    std::vector<float> replacements; // seconds left until each pending replacement
    std::vector<Burst*> bursts;
};
Match match;

void findRocks() {
    match.rocks.clear();
    for (Object3d* object : gObjectList) {
        const auto* sphere = dynamic_cast<const BoundingSphere*>(object->volume);
        if (!sphere || dynamic_cast<const Player*>(object))
            continue;
        if (match.rocks.empty())
            match.fieldLow = match.fieldHigh = object->position;
        const Vector3& p = object->position;
        match.fieldLow = {std::min(match.fieldLow.x, p.x), std::min(match.fieldLow.y, p.y),
                          std::min(match.fieldLow.z, p.z)};
        match.fieldHigh = {std::max(match.fieldHigh.x, p.x), std::max(match.fieldHigh.y, p.y),
                           std::max(match.fieldHigh.z, p.z)};
        match.rocks.push_back({&object->position, sphere->radius});
    }
}

bool clearOfEverything(const Vector3& spot) {
    if (gLocalPlayer && length(spot - gLocalPlayer->position) < kRivalMinSpawnDistance)
        return false;
    for (const Rock& rock : match.rocks)
        if (length(spot - *rock.centre) <= rock.radius + kCraftRadius + kRivalSpawnClearance)
            return false;
    for (const RivalInPlay& other : match.rivals)
        if (length(spot - other.craft->position) <= 2 * kCraftRadius + kRivalSpawnClearance)
            return false;
    return true;
}

bool findSpawnSpot(Vector3& spot) {
    for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
        spot = {match.generator.range(match.fieldLow.x, match.fieldHigh.x),
                match.generator.range(match.fieldLow.y, match.fieldHigh.y),
                match.generator.range(match.fieldLow.z, match.fieldHigh.z)};
        if (clearOfEverything(spot))
            return true;
    }
    return false;
}

// The teams other than the player's in turn, or as a Teams match deals them (match/).
int rivalTeam(int n) {
    return dealtRivalTeam(n);
}

// Level, toward the player's craft: a rival starts by closing in.
Vector3 spawnFacing(const Vector3& spot) {
    if (!gLocalPlayer)
        return gSpawnDirection;
    Vector3 toward = gLocalPlayer->position - spot;
    toward.y = 0;
    return length(toward) < kTolerance ? gSpawnDirection : normalize(toward);
}

Geometry* rivalShip(int n) {
    if (gCraftCount > 0)
        return gCraftModels[n % gCraftCount];
    return gLocalPlayer ? gLocalPlayer->geometry : nullptr; // a world without a catalogue
}

bool spawnRival() {
    Vector3 spot;
    if (!findSpawnSpot(spot))
        return false;
    const int n = match.spawned++;
    auto* rival = new Rival(rivalShip(n), spot, spawnFacing(spot));
    rival->team = rivalTeam(n);
    const TeamColour& tint = gTeamColours[rival->team];
    rival->colour = {tint.r, tint.g, tint.b};
    rival->createPrimary(match.generator.below(Weapon::kTypeCount));
    rival->createSecondary(match.generator.below(Weapon::kTypeCount));
    match.rivals.push_back({rival, -1});
    tellSpawn(*rival);
    return true;
}

Rival* rivalOf(const Player& craft) {
    for (const RivalInPlay& inPlay : match.rivals)
        if (inPlay.craft == &craft)
            return inPlay.craft;
    return nullptr;
}

// The nearest rock whose sphere, widened by the shield and a margin, the path ahead crosses. The
// arithmetic is written out: this runs over every rock for every rival.
const Rock* rockOnPath(const Rival& rival) {
    const float ahead = std::max(kLookAheadLeast, std::fabs(rival.speed) * kLookAheadSeconds);
    const Vector3 p = rival.position, f = rival.forward;
    const Rock* nearest = nullptr;
    float nearestAlong = ahead + 1e9f;
    for (const Rock& rock : match.rocks) {
        const float x = rock.centre->x - p.x, y = rock.centre->y - p.y, z = rock.centre->z - p.z;
        const float along = x * f.x + y * f.y + z * f.z;
        const float wide = rock.radius + kCraftRadius + kPathClearance;
        if (along < 0 || along > ahead + wide || along >= nearestAlong)
            continue;
        if (x * x + y * y + z * z - along * along < wide * wide) {
            nearest = &rock;
            nearestAlong = along;
        }
    }
    return nearest;
}

// The rock ahead of rival n, looked for anew every kSenseEvery match.steps, each rival in its turn.
const Rock* sensedRock(size_t n) {
    RivalInPlay& inPlay = match.rivals[n];
    if ((match.steps + n) % kSenseEvery == 0) {
        const Rock* rock = rockOnPath(*inPlay.craft);
        inPlay.sensedRock = rock ? int(rock - match.rocks.data()) : -1;
    }
    return inPlay.sensedRock >= 0 ? &match.rocks[size_t(inPlay.sensedRock)] : nullptr;
}

// Allies hold fire while one of them is on the path of the shots (a shot hits what it passes
// first), as far as the gun's shots fly at steps of this one's length.
void holdFireForAllies(const Rival& rival, PilotOrders& orders, float seconds) {
    if (!orders.firePrimary && !orders.fireSecondary)
        return;
    std::vector<const Player*> crafts;
    for (const RivalInPlay& inPlay : match.rivals)
        crafts.push_back(inPlay.craft);
    crafts.push_back(gLocalPlayer);
    const Weapon* gun = orders.firePrimary ? rival.primary : rival.secondary;
    const float reach =
        gun ? gun->shotSpeed * (std::fabs(rival.throttle) + 1) * kPilotShotSteps * seconds : 0;
    if (allyInLineOfFire(rival, rival.forward, reach, crafts))
        orders.firePrimary = orders.fireSecondary = false;
}

void pilot(size_t n, float seconds) {
    Rival& rival = *match.rivals[n].craft;
    PilotView view = rival.selfView(seconds);
    view.home = (match.fieldLow + match.fieldHigh) * 0.5f;
    if (gLocalPlayer && gLocalPlayer->alive && gLocalPlayer->clock >= kTargetGraceSeconds &&
        mayTarget(rival, *gLocalPlayer)) { // a wingman never hunts the player
        view.hasTarget = true;
        view.targetPosition = gLocalPlayer->position;
        view.targetVelocity = gLocalPlayer->forward * gLocalPlayer->speed;
    }
    if (const Rock* rock = sensedRock(n)) {
        view.rockAhead = true;
        view.rockCentre = *rock->centre;
    }
    PilotOrders orders = decidePilot(view, rival.pilot);
    holdFireForAllies(rival, orders, seconds);
    rival.fly(orders);
}

uint32_t burstTexture(const Rival& rival) {
    return rival.primary ? rival.primary->shotTexture : 0;
}

void removeTheDead() {
    for (size_t n = 0; n < match.rivals.size();) {
        Rival* rival = match.rivals[n].craft;
        if (rival->alive) {
            ++n;
            continue;
        }
        match.bursts.push_back(new Burst(rival->position, burstTexture(*rival)));
        match.rivals.erase(match.rivals.begin() + long(n));
        retireCraft(rival);
        match.replacements.push_back(kRivalReplaceSeconds);
    }
}

void replaceInTime(float seconds) {
    for (auto it = match.replacements.begin(); it != match.replacements.end();) {
        *it -= seconds;
        if (*it <= 0 && spawnRival())
            it = match.replacements.erase(it);
        else
            ++it;
    }
}

void ageBursts(float seconds) {
    for (auto it = match.bursts.begin(); it != match.bursts.end();) {
        (*it)->update(seconds);
        if ((*it)->done()) {
            delete *it;
            it = match.bursts.erase(it);
        } else {
            ++it;
        }
    }
}

class RivalsListener final : public GameListener {
  public:
    void onBounce(const Player& craft, const Object3d& obstacle) override {
        if (Rival* rival = rivalOf(craft))
            pilotBounced(rival->pilot, obstacle.position);
    }
    void onDeath(const Player& craft, const Player* killer) override {
        if (dynamic_cast<const LocalPlayer*>(&craft))
            ++gMatchScore.losses;
        else if (rivalOf(craft) && dynamic_cast<const LocalPlayer*>(killer))
            ++gMatchScore.kills;
    }
};
RivalsListener listener;

} // namespace

void initRivals() {
    match.generator.reseed(gameSeed());
    addGameListener(&listener);
}

void startRivals(int count) {
    match.chosen = std::max(0, std::min(kMaxRivals, count));
    gMatchScore.shown = match.chosen > 0;
    if (match.chosen == 0)
        return;
    match.rivals.reserve(kMaxRivals);
    match.replacements.reserve(kMaxRivals);
    match.bursts.reserve(kMaxRivals);
    findRocks();
    for (int n = 0; n < match.chosen; ++n)
        if (!spawnRival())
            match.replacements.push_back(0); // no clear spot now: the next match.steps try again
}

void updateRivals(float seconds) {
    if (match.chosen == 0)
        return;
    removeTheDead();
    replaceInTime(seconds);
    for (size_t n = 0; n < match.rivals.size(); ++n) {
        pilot(n, seconds);
        match.rivals[n].craft->update(seconds);
    }
    ageBursts(seconds);
    ++match.steps;
}

void clearRivals() {
    for (const RivalInPlay& inPlay : match.rivals)
        delete inPlay.craft;
    for (Burst* burst : match.bursts)
        delete burst;
    const RivalRandom generator = match.generator; // seeded once, at start-up: kept
    match = Match();
    match.generator = generator;
    gMatchScore = MatchScore();
}

bool rivalsInPlay() {
    return match.chosen > 0;
}
int rivalKills() {
    return gMatchScore.kills;
}
int rivalLosses() {
    return gMatchScore.losses;
}
RivalList liveRivals() {
    return RivalList(match.rivals);
}
const std::vector<Burst*>& liveBursts() {
    return match.bursts;
}
