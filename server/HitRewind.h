// SPDX-License-Identifier: MIT
// HitRewind.h -- the server's short history of every craft in flight, step by step, so that a
// player's shot is judged against the other crafts where that player saw them when it fired
//
// A player sees the other crafts late: the game draws them kInterpolationDelaySteps behind the
// newest snapshot, which itself is one way old, and its shot reaches the server one way later.
// The server step: record() right before the world's step (updateWorld), whose shots then meet
// the crafts where they were their rewindSteps before. At most kMaxLatencySteps of the network's
// delay are made up for: a shot from further behind is judged kMaxRewindSteps back, not more.
#pragma once

#include "events/gameEvents.h"
#include "flight/ShotRewind.h"
#include "scene/Vector3.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Player;

class HitRewind final : public ShotRewind, public GameListener {
  public:
    // At 60 steps a second: 100 ms, as far behind the server's clock as the game draws the other
    // crafts; 150 ms, the most of the network's delay a shot's judgement makes up for; 250 ms,
    // the history's reach. A shooter further behind than that sees the world too late to aim
    // at it: its shots are judged as though it were 150 ms behind.
    static constexpr int kInterpolationDelaySteps = 6;
    static constexpr int kMaxLatencySteps = 9;
    static constexpr int kMaxRewindSteps = kInterpolationDelaySteps + kMaxLatencySteps;

    HitRewind();           // listens to the spawns from now on
    ~HitRewind() override; // and no longer
    HitRewind(const HitRewind&) = delete;
    HitRewind& operator=(const HitRewind&) = delete;

    // The rewind, in steps, of a shot whose shooter's view of the world was latencySteps behind
    // the server's step on top of the drawing's delay: kInterpolationDelaySteps + latencySteps,
    // the latency clamped to 0 to kMaxLatencySteps.
    static int rewindFor(int latencySteps);

    // Every live craft of gObjectList where it is now, as the newest record; a craft seen for
    // the first time (or spawned anew at an address used before) starts a history of its own,
    // and the crafts no longer in the list are forgotten. Keeps kMaxRewindSteps records behind
    // the newest one; allocates only when more crafts fly than ever before.
    void record();

    // ShotRewind: steps clamped to 0 to kMaxRewindSteps (and to the records held); the crafts in
    // the order they were first recorded.
    Player* firstCrossed(const Player* owner, int steps, const Vector3& start, const Vector3& end,
                         Vector3& point) const override;
    bool judges(const Object3d& object) const override;

    // The place recorded for craft steps records before the newest; false when the history
    // does not reach that far back for it (or has no such craft).
    bool placeOf(const Player& craft, int steps, Vector3& out) const;

    size_t crafts() const { return crafts_.size(); } // crafts with a history
    size_t capacity() const { return crafts_.capacity(); }

    void onSpawn(const Player& craft) override; // a history anew, also for an address used again

  private:
    static constexpr size_t kRecords = kMaxRewindSteps + 1; // the newest and those behind it

    struct History {
        Player* craft = nullptr;              // in gObjectList at the newest record
        uint32_t first = 0;                   // the number of its first record
        uint32_t seen = 0;                    // the number of its newest record
        std::array<Vector3, kRecords> places; // by record number modulo kRecords
    };

    const History* historyOf(const Object3d& craft) const;
    History& historyFor(Player& craft);
    // The record number steps before the newest, clamped to what is held; 0 before any record.
    uint32_t recordBefore(int steps) const;

    std::vector<History> crafts_;
    uint32_t newest_ = 0; // the newest record's number, from 1
};
