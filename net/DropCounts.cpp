// SPDX-License-Identifier: MIT
// DropCounts.cpp -- the dropped packets' tally and its report lines
#include "net/DropCounts.h"

#include <cinttypes>
#include <cstdio>

// Turns drop tallies into readable report lines. Each name is worded to follow a number, as in "3
// out of order", and reportLines joins the two for the kinds that occurred. A value outside the
// enum gets "unknown".
const char* dropKindName(DropKind kind) {
    switch (kind) {
    case DropKind::Oversized:
        return "oversized";
    case DropKind::Empty:
        return "empty";
    case DropKind::Truncated:
        return "truncated";
    case DropKind::Malformed:
        return "malformed";
    case DropKind::UnknownKind:
        return "of unknown kind";
    case DropKind::WrongChannel:
        return "on the wrong channel";
    case DropKind::Unexpected:
        return "unexpected";
    case DropKind::WrongVersion:
        return "of a wrong protocol version";
    case DropKind::BadName:
        return "with a bad name";
    case DropKind::Replayed:
        return "replayed";
    case DropKind::OutOfOrder:
        return "out of order";
    case DropKind::Flood:
        return "beyond the input rate";
    case DropKind::MissingBaseline:
        return "against a missing baseline";
    case DropKind::RateLimited:
        return "rate-limited";
    case DropKind::ServerFull:
        return "refused: server full";
    case DropKind::HandshakeTimeout:
        return "handshake timed out";
    }
    return "unknown";
}

uint64_t DropCounts::total() const {
    uint64_t sum = 0;
    for (const uint64_t count : counts_)
        sum += count;
    return sum;
}

std::vector<std::string> DropCounts::reportLines() const {
    std::vector<std::string> lines;
    // The index is cast straight to DropKind, so the enumerators must stay gapless from 0, with
    // HandshakeTimeout last, for kDropKinds to cover them.
    for (size_t index = 0; index < kDropKinds; ++index) {
        if (counts_[index] == 0)
            continue;
        // The longest line needs 49 bytes: 20 digits, a space, the 27 characters of "of a wrong
        // protocol version" and the terminator. A much longer name would be cut.
        char line[96];
        std::snprintf(line, sizeof line, "%" PRIu64 " %s", counts_[index],
                      dropKindName(DropKind(index)));
        lines.emplace_back(line);
    }
    return lines;
}
