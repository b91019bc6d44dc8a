// SPDX-License-Identifier: MIT
// interpolation.h -- the client's view between two snapshots: remote crafts drawn a little in the
// past, between the two states that enclose that moment, and shots where their straight flight has
// taken them
#pragma once

#include "net/Snapshot.h"

#include <cstdint>
#include <deque>

// The craft between from (t = 0) and to (t = 1, any t clamped to [0, 1]): position, speed,
// shield and energy straight between the two, the orientation along the shorter way (normalised
// linear blend: within 0.0005 of the exact rotation's path for the turns of one snapshot
// interval), team and alive those of from until t reaches 1. Both must be the same craft.
CraftSample interpolateCraft(const CraftState& from, const CraftState& to, float t);

// The shot's place at tick (a fraction of a step allowed): start + velocity * the seconds since
// it was fired. ticksPerSecond from the server's Accept.
Vector3 shotPositionAt(const ShotState& shot, double tick, int ticksPerSecond);

// The newest snapshots a client holds for drawing, by server tick, and a craft's state at any
// moment between the oldest and the newest of them.
class InterpolationBuffer final {
  public:
    static constexpr size_t kHeld = 16; // about 0.8 s at 20 snapshots a second

    // Keeps snapshot when it is newer than every snapshot held; the oldest goes beyond kHeld.
    void add(const Snapshot& snapshot);

    // The craft at tick: between the two held snapshots around tick, or as in the oldest or the
    // newest one held when tick lies before or after them all (no guessing ahead). False when
    // the craft is in neither snapshot of the pair (it joined or left in between: draw nothing
    // rather than something made up), or nothing is held.
    bool craftAt(uint16_t id, double tick, CraftSample& out) const;

    uint32_t newestTick() const; // 0 when nothing is held
    size_t size() const { return snapshots_.size(); }

  private:
    std::deque<Snapshot> snapshots_; // serverTick ascending
};
