// SPDX-License-Identifier: MIT
// WorldCapture.cpp -- crafts and shots numbered and taken into a snapshot
#include "net/WorldCapture.h"

#include "flight/Player.h"
#include "flight/Projectile.h"
#include "flight/Weapon.h"
#include "flight/projectileList.h"
#include "net/protocol.h"
#include "scene/Object3d.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr int kShotLifetime = 100; // steps a shot flies (Projectile::lifetime at launch)

// The next free number after from, skipping kNoCraft and the numbers in use. There are fewer
// objects than numbers (kMaxCrafts crafts and a few hundred shots), so one is always found.
template <typename Record, typename IdOf>
uint16_t nextFree(uint16_t& from, const Record& inUse, IdOf idOf) {
    std::unordered_set<uint16_t> taken;
    for (const auto& entry : inUse)
        taken.insert(idOf(entry.second));
    do
        ++from;
    while (from == kNoCraft || taken.count(from));
    return from;
}

} // namespace

WorldCapture::WorldCapture() {
    addGameListener(this);
}
WorldCapture::~WorldCapture() {
    removeGameListener(this);
}

uint16_t WorldCapture::newCraftId() {
    return nextFree(nextCraft_, crafts_, [](uint16_t id) { return id; });
}

uint16_t WorldCapture::newShotId() {
    return nextFree(nextShot_, shots_, [](const ShotRecord& record) { return record.id; });
}

uint16_t WorldCapture::numbered(const Player& craft) {
    const uint16_t id = craftId(craft);
    return id != kNoCraft ? id : crafts_[&craft] = newCraftId();
}

void WorldCapture::onDeath(const Player& craft, const Player* killer) {
    GameEvent event;
    event.kind = GameEventKind::Death;
    event.tick = tick_;
    event.craft = numbered(craft);
    event.killer = killer ? numbered(*killer) : kNoCraft;
    events_.push_back(event);
}

std::vector<GameEvent> WorldCapture::takeEvents() {
    std::vector<GameEvent> out;
    out.swap(events_);
    return out;
}

void WorldCapture::onSpawn(const Player& craft) {
    crafts_.erase(&craft); // an address used again is a new craft
    crafts_[&craft] = newCraftId();
}

WorldCapture::ShotRecord WorldCapture::recordOf(const Projectile& shot, const Player* owner,
                                                int weapon, uint32_t tick) {
    ShotRecord record;
    record.id = newShotId();
    record.firedTick = tick;
    record.start = quantisePosition(shot.position);
    record.weapon = uint8_t(weapon >= 0 && weapon < 5 ? weapon : 0);
    record.owner = owner;
    return record;
}

void WorldCapture::onFire(const Player& craft, const Weapon& weapon) {
    // The weapon has just appended its two shots to the list; numbered in firing order.
    auto shot = gProjectiles.end();
    for (int back = 0; back < 2 && shot != gProjectiles.begin(); ++back)
        --shot;
    for (; shot != gProjectiles.end(); ++shot) {
        shots_.erase(*shot);
        shots_[*shot] = recordOf(**shot, &craft, weapon.type, tick_);
    }
}

uint16_t WorldCapture::craftId(const Player& craft) const {
    const auto found = crafts_.find(&craft);
    return found == crafts_.end() ? kNoCraft : found->second;
}

CraftState WorldCapture::stateOf(const Player& craft, uint16_t id) const {
    CraftSample sample;
    sample.id = id;
    sample.team = craft.team;
    sample.position = craft.position;
    sample.orientation = craft.orientation;
    sample.speed = craft.speed;
    sample.shield = craft.shield;
    sample.energy = craft.energy;
    sample.alive = craft.alive;
    return quantiseCraft(sample);
}

Snapshot WorldCapture::capture(uint32_t serverTick) {
    Snapshot snapshot;
    snapshot.serverTick = serverTick;
    std::unordered_map<const Player*, uint16_t> crafts;
    for (const Object3d* object : gObjectList) {
        const Player* craft = dynamic_cast<const Player*>(object);
        if (!craft || snapshot.crafts.size() == kMaxCrafts)
            continue;
        const uint16_t id = numbered(*craft);
        crafts[craft] = id;
        snapshot.crafts.push_back(stateOf(*craft, id));
    }
    crafts_.swap(crafts); // the crafts gone are forgotten

    std::unordered_map<const Projectile*, ShotRecord> shots;
    for (const Projectile* shot : gProjectiles) {
        if (snapshot.shots.size() == kMaxShots)
            break;
        auto found = shots_.find(shot);
        if (found == shots_.end()) { // fired before this capture listened: its age from its life
            const uint32_t flown = uint32_t(std::clamp(kShotLifetime - shot->lifetime, 0, 100));
            found = shots_.emplace(shot, recordOf(*shot, shot->owner, 0, serverTick - flown)).first;
        }
        const ShotRecord& record = found->second;
        ShotState state;
        state.id = record.id;
        const auto owner = crafts_.find(record.owner); // compared, never read: it may be gone
        state.owner = owner == crafts_.end() ? kNoCraft : owner->second;
        state.weapon = record.weapon;
        state.firedTick =
            int32_t(serverTick - record.firedTick) >= 0 ? record.firedTick : serverTick;
        state.start = record.start;
        state.velocity = quantiseVelocity(shot->velocity);
        snapshot.shots.push_back(state);
        shots[shot] = record;
    }
    shots_.swap(shots);
    sortById(snapshot);
    return snapshot;
}
