// SPDX-License-Identifier: MIT
// protocol.cpp -- the words for the refusal reasons
#include "net/protocol.h"

// Maps each refusal reason to a string literal, so the caller frees nothing and may keep the
// pointer.
const char* refuseReasonText(RefuseReason reason) {
    switch (reason) {
    case RefuseReason::None:
        return "disconnected";
    case RefuseReason::WrongVersion:
        return "the server runs another version of the game";
    case RefuseReason::ServerFull:
        return "the server is full";
    case RefuseReason::BadName:
        // The 16 repeats kMaxNameBytes by hand and has to change with it.
        return "the name must be 1 to 16 printable characters";
    case RefuseReason::RateLimited:
        return "too many connects from this address; try again later";
    case RefuseReason::BadRequest:
        return "the server could not read the connect request";
    case RefuseReason::HandshakeTimeout:
        return "the connect request came too late";
    case RefuseReason::Kicked:
        return "removed by the server";
    case RefuseReason::ServerClosing:
        return "the server is shutting down";
    }
    // Reached by values outside the enumerators, such as a 9 cast from a number off the wire.
    return "unknown reason";
}
