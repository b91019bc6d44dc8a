// SPDX-License-Identifier: MIT
// DropCounts.h -- the packets a side of the connection threw away, counted by why
#pragma once

#include "net/wireFormat.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class DropKind {
    Oversized,        // longer than kMaxPacketBytes
    Empty,            // no bytes at all
    Truncated,        // a field ran past the end
    Malformed,        // a value out of its range, bytes left over, an impossible reference
    UnknownKind,      // a first byte that names no message
    WrongChannel,     // a message on the channel it does not travel on
    Unexpected,       // a message this side does not take now (before the handshake, twice...)
    WrongVersion,     // a connect request of another protocol version
    BadName,          // a connect request whose name is not a valid player name
    Replayed,         // a snapshot or input already taken
    OutOfOrder,       // a snapshot or input older than one already taken
    Flood,            // inputs beyond what a player may queue between two simulation steps
    MissingBaseline,  // a snapshot made against a snapshot this client does not hold
    RateLimited,      // a connect beyond the address's allowance
    ServerFull,       // a connect request with every place taken
    HandshakeTimeout, // a connection that sent no connect request in time
};
constexpr size_t kDropKinds = size_t(DropKind::HandshakeTimeout) + 1;

const char* dropKindName(DropKind kind); // "truncated", "out of order", ...

// Why a message that failed to decode is dropped: Truncated for a cut message, else Malformed.
inline DropKind failureKind(DecodeStatus status) {
    return status == DecodeStatus::Truncated ? DropKind::Truncated : DropKind::Malformed;
}

class DropCounts final {
  public:
    void count(DropKind kind) { ++counts_[size_t(kind)]; }
    uint64_t of(DropKind kind) const { return counts_[size_t(kind)]; }
    uint64_t total() const;
    // One line per kind counted at least once, in the order of DropKind: "3 truncated".
    std::vector<std::string> reportLines() const;

  private:
    std::array<uint64_t, kDropKinds> counts_{};
};
