// SPDX-License-Identifier: MIT
// SnapshotReceiver.h -- the client's side of the snapshots: decodes each against the baseline it
// names, keeps the newest as baselines, and drops what is stale, replayed or undecodable
#pragma once

#include "net/DropCounts.h"
#include "net/SnapshotHistory.h"

#include <cstddef>
#include <cstdint>

class SnapshotReceiver final {
  public:
    // The decoded snapshot, held until the history overwrites it (kSnapshotHistory receipts
    // later), or null when the message was dropped and counted.
    const Snapshot* receive(const uint8_t* data, size_t size, DropCounts& drops);

    uint32_t newest() const { return newest_; } // the sequence to acknowledge; 0 before the first
    const Snapshot* find(uint32_t sequence) const { return history_.find(sequence); }

  private:
    SnapshotHistory history_;
    uint32_t newest_ = 0;
};
