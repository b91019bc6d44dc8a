// SPDX-License-Identifier: MIT
// SnapshotHistory.cpp -- a ring of snapshots by sequence
#include "net/SnapshotHistory.h"

void SnapshotHistory::put(const Snapshot& snapshot) {
    slots_[snapshot.sequence % kSnapshotHistory] = snapshot;
}

const Snapshot* SnapshotHistory::find(uint32_t sequence) const {
    const Snapshot& slot = slots_[sequence % kSnapshotHistory];
    return sequence != 0 && slot.sequence == sequence ? &slot : nullptr;
}

void SnapshotHistory::clear() {
    slots_.fill(Snapshot());
}
