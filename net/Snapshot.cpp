// SPDX-License-Identifier: MIT
// Snapshot.cpp -- crafts between floats and wire numbers, lookups by id
#include "net/Snapshot.h"

#include <algorithm>

// Converts crafts between the simulation's floats and the wire's integers field by field, and
// compares and looks up the quantised records. The lookups rely on the ascending ids that sortById
// establishes, so a snapshot filled in another order must be sorted before findCraft or findShot
// is called on it. Equality compares quantised values, so two float states that quantise to the
// same numbers are equal.
bool CraftState::operator==(const CraftState& o) const {
    return id == o.id && team == o.team && position == o.position && orientation == o.orientation &&
           speed == o.speed && shield == o.shield && energy == o.energy && alive == o.alive;
}

bool ShotState::operator==(const ShotState& o) const {
    return id == o.id && owner == o.owner && weapon == o.weapon && firedTick == o.firedTick &&
           start == o.start && velocity == o.velocity;
}

CraftState quantiseCraft(const CraftSample& sample) {
    CraftState state;
    state.id = sample.id;
    // Clamped while still an int: a bare cast would wrap 256 to team 0 and -1 to 255, where this
    // gives 3 and 0.
    state.team = uint8_t(sample.team < 0 ? 0 : sample.team > 3 ? 3 : sample.team);
    state.position = quantisePosition(sample.position);
    state.orientation = quantiseOrientation(sample.orientation);
    state.speed = quantiseSpeed(sample.speed);
    state.shield = quantiseShield(sample.shield);
    state.energy = quantiseEnergy(sample.energy);
    state.alive = sample.alive;
    return state;
}

CraftSample craftSampleOf(const CraftState& state) {
    CraftSample sample;
    sample.id = state.id;
    sample.team = state.team;
    sample.position = positionOf(state.position);
    sample.orientation = orientationOf(state.orientation);
    sample.speed = speedOf(state.speed);
    sample.shield = shieldOf(state.shield);
    sample.energy = energyOf(state.energy);
    sample.alive = state.alive;
    return sample;
}

namespace {
template <typename Item> const Item* findById(const std::vector<Item>& items, uint16_t id) {
    // Finds the first id not below the key by binary search. Among ids 2, 5 and 9, key 6 stops at
    // 9, hence the second comparison below.
    const auto found =
        std::lower_bound(items.begin(), items.end(), id,
                         [](const Item& item, uint16_t key) { return item.id < key; });
    return found != items.end() && found->id == id ? &*found : nullptr;
}
} // namespace

const CraftState* Snapshot::findCraft(uint16_t id) const {
    return findById(crafts, id);
}
const ShotState* Snapshot::findShot(uint16_t id) const {
    return findById(shots, id);
}

void sortById(Snapshot& snapshot) {
    const auto byId = [](const auto& a, const auto& b) { return a.id < b.id; };
    std::sort(snapshot.crafts.begin(), snapshot.crafts.end(), byId);
    std::sort(snapshot.shots.begin(), snapshot.shots.end(), byId);
}
