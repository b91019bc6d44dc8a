// SPDX-License-Identifier: MIT
// SnapshotHistory.h -- the last snapshots one side holds, by sequence, as baselines for deltas
#pragma once

#include "net/Snapshot.h"

#include <array>
#include <cstdint>

// Holds the kSnapshotHistory newest snapshots put in; a sequence that old or older is gone. At 20
// snapshots a second that is 1.6 seconds of acknowledgements that may be late or lost.
constexpr size_t kSnapshotHistory = 32;

class SnapshotHistory final {
  public:
    void put(const Snapshot& snapshot);            // replaces whatever held the same slot
    const Snapshot* find(uint32_t sequence) const; // null when not held (0 is never held)
    void clear();

  private:
    std::array<Snapshot, kSnapshotHistory> slots_{}; // slot = sequence % size; sequence 0: empty
};
