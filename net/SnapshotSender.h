// SPDX-License-Identifier: MIT
// SnapshotSender.h -- the server's side of one client's snapshots: numbers them, keeps what was
// sent, and encodes each against the newest one the client acknowledged
#pragma once

#include "net/DropCounts.h"
#include "net/SnapshotHistory.h"

#include <cstdint>
#include <vector>

class SnapshotSender final {
  public:
    // Numbers state (its sequence is replaced), remembers it and encodes it against the newest
    // acknowledged snapshot still held, or whole when there is none. False, out empty, when the
    // state breaks encodeSnapshot's contract; the sequence is not used up then.
    bool encodeNext(Snapshot state, std::vector<uint8_t>& out);

    // The client holds sequence. An acknowledgement of a snapshot never sent is counted Malformed
    // and false; one older than the newest acknowledged changes nothing.
    bool acknowledge(uint32_t sequence, DropCounts& drops);

    // The server tick of the snapshot sent as sequence; 0 when it is no longer held (or was
    // never sent).
    uint32_t tickOf(uint32_t sequence) const;
    uint32_t lastSent() const { return next_ - 1; }
    uint32_t acknowledged() const { return acknowledged_; }

  private:
    SnapshotHistory sent_;
    uint32_t next_ = 1;
    uint32_t acknowledged_ = 0;
};
