// SPDX-License-Identifier: MIT
// HitRewind.cpp -- the crafts' record of each step, and the segment test against it
#include "server/HitRewind.h"

#include "flight/Player.h"
#include "scene/BoundingVolume.h"
#include "scene/Object3d.h"

#include <algorithm>

// Judges a shot's segment against the places the crafts held some steps ago. Each record() takes
// the next number and stores the live crafts' positions in rings indexed by that number;
// recordBefore() turns a rewind into such a number, and a craft is considered only if its history
// had begun by then. The object listens from construction to destruction, so that a spawn drops
// whatever was held for that address.
HitRewind::HitRewind() {
    addGameListener(this);
}

HitRewind::~HitRewind() {
    removeGameListener(this);
}

int HitRewind::rewindFor(int latencySteps) {
    return kInterpolationDelaySteps + std::clamp(latencySteps, 0, kMaxLatencySteps);
}

void HitRewind::record() {
    ++newest_;
    for (Object3d* object : gObjectList) {
        auto* craft = dynamic_cast<Player*>(object);
        // A dead craft gets no new record, so its seen number falls behind and the sweep below
        // drops it.
        if (!craft || !craft->alive)
            continue;
        History& history = historyFor(*craft);
        // With 16 slots, record 17 overwrites record 1 in slot 1.
        history.places[newest_ % kRecords] = craft->position;
        history.seen = newest_;
    }
    // A craft gone from the list (dead, retired, freed) is forgotten before anything reads it.
    crafts_.erase(std::remove_if(crafts_.begin(), crafts_.end(),
                                 [this](const History& h) { return h.seen != newest_; }),
                  crafts_.end());
}

HitRewind::History& HitRewind::historyFor(Player& craft) {
    for (History& history : crafts_)
        if (history.craft == &craft)
            return history;
    History fresh;
    fresh.craft = &craft;
    fresh.first = newest_;
    crafts_.push_back(fresh);
    return crafts_.back();
}

const HitRewind::History* HitRewind::historyOf(const Object3d& craft) const {
    for (const History& history : crafts_)
        if (history.craft == &craft)
            return &history;
    return nullptr;
}

uint32_t HitRewind::recordBefore(int steps) const {
    const uint32_t back = uint32_t(std::clamp(steps, 0, kMaxRewindSteps));
    // Stops at record 1 when the history is short: newest 5 and 15 steps back give 1, not a
    // wrapped number.
    return newest_ > back ? newest_ - back : std::min(newest_, 1u);
}

Player* HitRewind::firstCrossed(const Player* owner, int steps, const Vector3& start,
                                const Vector3& end, Vector3& point) const {
    const uint32_t then = recordBefore(steps);
    for (const History& history : crafts_) {
        Player& craft = *history.craft;
        if (&craft == owner || !craft.alive || !craft.volume || history.first > then)
            continue;
        // The segment moved by as much as the craft moved since: the same as the volume where
        // the craft was, whatever its kind.
        const Vector3 since = craft.position - history.places[then % kRecords];
        const Vector3 from = start + since, to = end + since;
        if (craft.volume->intersectsSegment(from, to)) {
            // The point lies on the shifted segment, so it fits the craft's present place, not the
            // shot's own path.
            point = closestPointOnSegment(from, to, *craft.volume->centre);
            return &craft;
        }
    }
    return nullptr;
}

bool HitRewind::judges(const Object3d& object) const {
    return historyOf(object) != nullptr;
}

bool HitRewind::placeOf(const Player& craft, int steps, Vector3& out) const {
    const History* history = historyOf(craft);
    // With newest_ at 3, steps 0 to 2 reach records 3 to 1; the last test also keeps the
    // subtraction below from wrapping.
    if (!history || steps < 0 || steps > kMaxRewindSteps || uint32_t(steps) >= newest_)
        return false;
    const uint32_t then = newest_ - uint32_t(steps);
    if (history->first > then)
        return false;
    out = history->places[then % kRecords];
    return true;
}

// Without this, a new craft at a reused address would inherit the old one's places until they were
// overwritten.
void HitRewind::onSpawn(const Player& craft) {
    crafts_.erase(std::remove_if(crafts_.begin(), crafts_.end(),
                                 [&craft](const History& h) { return h.craft == &craft; }),
                  crafts_.end());
}
