// SPDX-License-Identifier: MIT
// SnapshotSender.cpp -- deltas against what the client holds
#include "net/SnapshotSender.h"

#include "net/snapshotCodec.h"

// Encodes each state against the newest acknowledged snapshot, storing it and advancing the number
// only once encoding succeeds. Acknowledgements move the baseline of later sends.
bool SnapshotSender::encodeNext(Snapshot state, std::vector<uint8_t>& out) {
    state.sequence = next_;
    const Snapshot* baseline = sent_.find(acknowledged_);
    if (!encodeSnapshot(state, baseline, out))
        return false;
    sent_.put(state);
    ++next_;
    return true;
}

uint32_t SnapshotSender::tickOf(uint32_t sequence) const {
    const Snapshot* sent = sequence < next_ ? sent_.find(sequence) : nullptr;
    return sent ? sent->serverTick : 0;
}

bool SnapshotSender::acknowledge(uint32_t sequence, DropCounts& drops) {
    // With next_ at 4, 3 is the last number sent, so 4 is refused.
    if (sequence >= next_) {
        drops.count(DropKind::Malformed);
        return false;
    }
    if (sequence > acknowledged_)
        acknowledged_ = sequence;
    return true;
}
