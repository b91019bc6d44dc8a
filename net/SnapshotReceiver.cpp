// SPDX-License-Identifier: MIT
// SnapshotReceiver.cpp -- snapshots in, once each and in order
#include "net/SnapshotReceiver.h"

#include "assets/ByteReader.h"
#include "net/snapshotCodec.h"

namespace {

// Passes a message through its header, sequence, baseline and body checks in turn, and counts one
// drop at the first that fails. The newest sequence and the history change only after a full
// decode, so a dropped message leaves both as they were.
void countFailure(DecodeStatus status, DropCounts& drops) {
    drops.count(status == DecodeStatus::Truncated ? DropKind::Truncated : DropKind::Malformed);
}

} // namespace

const Snapshot* SnapshotReceiver::receive(const uint8_t* data, size_t size, DropCounts& drops) {
    ByteReader header(data, size);
    uint8_t kind;
    uint32_t sequence, baselineSequence;
    if (!header.readU8(kind) || !header.readU32(sequence) || !header.readU32(baselineSequence)) {
        drops.count(DropKind::Truncated);
        return nullptr;
    }
    if (sequence != 0 && sequence <= newest_) {
        drops.count(sequence == newest_ ? DropKind::Replayed : DropKind::OutOfOrder);
        return nullptr;
    }
    const Snapshot* baseline = nullptr;
    // A baseline numbered at or above the snapshot is not looked up; the decoder gets null and
    // judges the message.
    if (baselineSequence != 0 && baselineSequence < sequence) {
        baseline = history_.find(baselineSequence);
        if (!baseline) {
            drops.count(DropKind::MissingBaseline);
            return nullptr;
        }
    }
    Snapshot decoded;
    const DecodeStatus status = decodeSnapshot(data, size, baseline, decoded);
    if (status != DecodeStatus::Ok) {
        countFailure(status, drops);
        return nullptr;
    }
    newest_ = decoded.sequence;
    history_.put(decoded);
    // Returns the history's copy, because decoded ends with this call.
    return history_.find(decoded.sequence);
}
