// SPDX-License-Identifier: MIT
// rivals.cpp -- where rivals come from, how each step flies them and where they go
#include "match/rivals.h"

#include "assets/Spacecraft.h"
#include "flight/Burst.h"
#include "flight/LocalPlayer.h"
#include "flight/RemotePlayer.h"
#include "flight/Rival.h"
#include "flight/RivalRandom.h"
#include "flight/Weapon.h"
#include "flight/fairSpawn.h"
#include "flight/hostility.h"
#include "flight/lineOfFire.h"
#include "match/teamDealing.h"
#include "scene/BoundingSphere.h"
#include "events/gameEvents.h"
#include "match/gameSeed.h"
#include "match/matchPlay.h"
#include "scene/worldGlobals.h"
#include "match/remoteCrafts.h"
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
constexpr float kSpawnAside =
    2 * kFairSpawnCone;                    // radians a new rival faces off the player's craft
constexpr float kThreatMemorySeconds = 3;  // a craft that hit a rival threatens it this long
constexpr float kRockBetweenMargin = 0.3f; // world units around a rock a shot would graze
constexpr int kFairSpawnTries = 200;       // spots tried for the player's new craft

struct Rock {
    const Vector3* centre; // the asteroid's position; rocks never move or leave
    float radius;
};

// Everything the rivals' match keeps, in one place: clearRivals resets it whole.
struct RivalsMatch {
    RivalRandom generator;
    int chosen = 0;              // rivals kept in play
    int spawned = 0;             // rivals made so far: picks the team and the ship
    Vector3 fieldLow, fieldHigh; // the box around every rock centre
    std::vector<Rock> rocks;
    std::vector<RivalInPlay> rivals; // in spawn order
    unsigned steps = 0;              // steps flown with rivals
    std::vector<float> replacements; // seconds left until each pending replacement
    std::vector<Burst*> bursts;
};
RivalsMatch match;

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
    for (const RemotePlayer* remote : remoteCrafts())
        if (remote->alive && length(spot - remote->position) < kRivalMinSpawnDistance)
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

// Level, toward the player's craft but turned aside: a rival starts by closing in without the
// player's craft in its sights.
Vector3 spawnFacing(const Vector3& spot) {
    if (!gLocalPlayer)
        return gSpawnDirection;
    Vector3 toward = gLocalPlayer->position - spot;
    toward.y = 0;
    if (length(toward) < kTolerance)
        return gSpawnDirection;
    toward = normalize(toward);
    toward.rotate(kSpawnAside, Vector3(0, 1, 0));
    return toward;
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
    rival->setPilot(gSelectedSkill, Personality(match.generator.below(kPersonalityCount)));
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

bool targetable(const Player& craft) {
    if (!craft.alive)
        return false;
    const bool players = &craft == gLocalPlayer || dynamic_cast<const RemotePlayer*>(&craft);
    return !players || craft.clock >= kTargetGraceSeconds;
}

// --- What a pilot sees: its target among every craft, the threats behind it, the rocks ---
// Lists kept from step to step and reserved at the start, so a step allocates nothing.
std::vector<const Player*> foeList;
std::vector<TargetCandidate> candidateList;

// Every live craft other than rival that it may fight: the player's and the other rivals.
const std::vector<const Player*>& foesOf(const Rival& rival) {
    std::vector<const Player*>& foes = foeList;
    foes.clear();
    if (gLocalPlayer && targetable(*gLocalPlayer) && mayTarget(rival, *gLocalPlayer))
        foes.push_back(gLocalPlayer);
    for (const RemotePlayer* remote : remoteCrafts())
        if (targetable(*remote) && mayTarget(rival, *remote))
            foes.push_back(remote);
    for (const RivalInPlay& other : match.rivals)
        if (other.craft != &rival && targetable(*other.craft) && mayTarget(rival, *other.craft))
            foes.push_back(other.craft);
    return foes;
}

TargetCandidate candidateOf(const Rival& rival, const Player& foe) {
    TargetCandidate c;
    c.id = &foe;
    c.position = foe.position;
    for (const RivalInPlay& other : match.rivals)
        if (other.craft != &rival && other.craft->target == &foe)
            ++c.attackers;
    const Rival* asRival = rivalOf(foe);
    c.threatensMe =
        (asRival && asRival->target == &rival) ||
        (rival.lastHitBy == &foe && rival.clock - rival.lastHitClock < kThreatMemorySeconds);
    c.aloneSeconds = foe.aloneSeconds;
    return c;
}

const Player* chosenTarget(Rival& rival, const std::vector<const Player*>& foes, float seconds) {
    std::vector<TargetCandidate>& candidates = candidateList;
    candidates.clear();
    for (const Player* foe : foes)
        candidates.push_back(candidateOf(rival, *foe));
    const int pick = chooseTarget(rival.position, candidates, rival.targeting, seconds);
    return pick < 0 ? nullptr : foes[size_t(pick)];
}

// The nearest foe inside the tail cone and within reach of it, or null.
const Player* tailThreat(const Rival& rival, const std::vector<const Player*>& foes) {
    const float coneCos = std::cos(kPilotTailCone);
    const Player* nearest = nullptr;
    float nearestDistance = kPilotTailRange;
    for (const Player* foe : foes) {
        const Vector3 to = foe->position - rival.position;
        const float distance = length(to);
        if (distance < nearestDistance && -dot(to, rival.forward) > coneCos * distance) {
            nearest = foe;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Whether a rock's sphere, widened by a margin, lies across the line from a to b.
bool rockBetween(const Vector3& a, const Vector3& b) {
    for (const Rock& rock : match.rocks) {
        const Vector3 nearest = closestPointOnSegment(a, b, *rock.centre);
        if (length(nearest - *rock.centre) < rock.radius + kRockBetweenMargin)
            return true;
    }
    return false;
}

// Allies hold fire while one of them is on the path of the shots (a shot hits what it passes
// first), as far as the gun's shots fly at steps of this one's length.
std::vector<const Player*> craftList; // kept from firing to firing: no allocation once grown

void holdFireForAllies(const Rival& rival, PilotOrders& orders, float seconds) {
    if (!orders.firePrimary && !orders.fireSecondary)
        return;
    std::vector<const Player*>& crafts = craftList;
    crafts.clear();
    for (const RivalInPlay& inPlay : match.rivals)
        crafts.push_back(inPlay.craft);
    if (gLocalPlayer)
        crafts.push_back(gLocalPlayer);
    for (const RemotePlayer* remote : remoteCrafts())
        crafts.push_back(remote);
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
    const std::vector<const Player*>& foes = foesOf(rival);
    rival.target = chosenTarget(rival, foes, seconds);
    if (const Player* target = rival.target) {
        view.hasTarget = true;
        view.targetPosition = target->position;
        view.targetVelocity = target->forward * target->speed;
        view.rockBetween = rockBetween(rival.position, target->position);
    }
    if (const Player* threat = tailThreat(rival, foes)) {
        view.tailThreat = true;
        view.threatPosition = threat->position;
    }
    if (const Rock* rock = sensedRock(n)) {
        view.rockAhead = true;
        view.rockCentre = *rock->centre;
    }
    PilotOrders orders = decidePilot(view, rival.pilot, rival.traits, match.generator);
    holdFireForAllies(rival, orders, seconds);
    rival.fly(orders);
}

// A spot for the player's new craft: in the start area if one there is fair, else anywhere in
// the field, clear of the rocks. False when none of the tries was.
bool findFairSpot(const std::vector<RivalSight>& sights, Vector3& spot) {
    RivalRandom& g = match.generator;
    for (int attempt = 0; attempt < kFairSpawnTries; ++attempt) {
        if (attempt < kFairSpawnTries / 4)
            spot = {g.range(-60, -50), g.range(-50, 50), g.range(-50, 50)};
        else
            spot = {g.range(match.fieldLow.x, match.fieldHigh.x),
                    g.range(match.fieldLow.y, match.fieldHigh.y),
                    g.range(match.fieldLow.z, match.fieldHigh.z)};
        bool clear = true;
        for (const Rock& rock : match.rocks)
            clear = clear &&
                    length(spot - *rock.centre) > rock.radius + kCraftRadius + kRivalSpawnClearance;
        if (clear && fairSpawnSpot(spot, sights))
            return true;
    }
    return false;
}

// After every pilot chose: how long each craft has gone without a rival on it, the player's
// new craft counted from its spawn (its grace included, so that it is sought out as it ends).
void countAloneTime(Player& craft, float seconds) {
    bool sought = false;
    for (const RivalInPlay& inPlay : match.rivals)
        sought = sought || inPlay.craft->target == &craft;
    craft.aloneSeconds = sought ? 0 : craft.aloneSeconds + seconds;
}

void countAloneTimes(float seconds) {
    if (gLocalPlayer && gLocalPlayer->alive)
        countAloneTime(*gLocalPlayer, seconds);
    for (const RivalInPlay& inPlay : match.rivals)
        countAloneTime(*inPlay.craft, seconds);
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

void seedRivals(uint32_t seed) {
    match.generator.reseed(seed);
}

void startRivals(int count) {
    match.chosen = std::max(0, std::min(kMaxRivals, count));
    gMatchScore.shown = match.chosen > 0;
    if (match.chosen == 0)
        return;
    match.rivals.reserve(kMaxRivals);
    foeList.reserve(kMaxRivals + 1);
    candidateList.reserve(kMaxRivals + 1);
    craftList.reserve(kMaxRivals + 1);
    match.replacements.reserve(kMaxRivals);
    match.bursts.reserve(kMaxRivals);
    findRocks();
    for (int n = 0; n < match.chosen; ++n)
        if (!spawnRival())
            match.replacements.push_back(0); // no clear spot now: the next match.steps try again
}

void setRivalCount(int count) {
    count = std::max(0, std::min(kMaxRivals, count));
    if (match.chosen == 0) {
        startRivals(count);
        return;
    }
    for (; match.chosen < count; ++match.chosen)
        if (!spawnRival())
            match.replacements.push_back(0);
    for (; match.chosen > count; --match.chosen) {
        if (!match.replacements.empty()) {
            match.replacements.pop_back();
            continue;
        }
        if (match.rivals.empty())
            continue;
        Rival* rival = match.rivals.back().craft;
        match.rivals.pop_back();
        leaveMatch(*rival);
        retireCraft(rival);
    }
}

int rivalCount() {
    return match.chosen;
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
    countAloneTimes(seconds);
    ageBursts(seconds);
    ++match.steps;
}

void clearRivals() {
    for (const RivalInPlay& inPlay : match.rivals)
        delete inPlay.craft;
    for (Burst* burst : match.bursts)
        delete burst;
    const RivalRandom generator = match.generator; // seeded once, at start-up: kept
    match = RivalsMatch();
    match.generator = generator;
    gMatchScore = MatchScore();
}

void placeAwayFromRivals(Player& craft) {
    if (match.chosen == 0 || match.rivals.empty())
        return;
    std::vector<RivalSight> sights;
    for (const RivalInPlay& inPlay : match.rivals)
        if (inPlay.craft->alive)
            sights.push_back({inPlay.craft->position, inPlay.craft->forward});
    Vector3 spot;
    if (fairSpawnSpot(craft.position, sights) || !findFairSpot(sights, spot))
        return; // where it is will do, or nowhere better was found
    craft.position = spot;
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
