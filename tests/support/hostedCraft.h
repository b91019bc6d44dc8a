// SPDX-License-Identifier: MIT
// hostedCraft.h -- the craft a hosted match's server flies for a scripted client
#pragma once

#include "flight/RemotePlayer.h"
#include "match/remoteCrafts.h"
#include "tests/support/ScriptedClient.h"

// The client's live craft on the server, writable for a test's staging; null before the join,
// while its player has no craft or after its death.
inline RemotePlayer* craftOf(const ScriptedClient& client) {
    if (!client.joined())
        return nullptr;
    for (RemotePlayer* craft : remoteCrafts())
        if (craft->place == client.place() && craft->alive)
            return craft;
    return nullptr;
}
