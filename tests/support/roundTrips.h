// SPDX-License-Identifier: MIT
// roundTrips.h -- the round trip across a NamespaceLink as it is, measured with UDP datagrams
// from the client side's address to an echo on the server side's
#pragma once

#include "tests/support/NamespaceLink.h"

#include <cstdint>
#include <string>
#include <vector>

struct RoundTrips {
    std::vector<double> ms; // one per datagram that came back, in milliseconds, in send order
    uint32_t lost = 0;      // sent and not back within the patience
};

// Waits until one datagram has crossed both ways (at most firstMs: the wire joins the hubs and
// the sides learn each other's hardware addresses meanwhile), then sends count datagrams, one every
// spacingMs, each given patienceMs to come back. False, with the reason in error, when none came
// back within firstMs or a socket could not be made on its side.
bool measureRoundTrips(const NamespaceLink& link, int count, uint32_t spacingMs,
                       uint32_t patienceMs, uint32_t firstMs, RoundTrips& result,
                       std::string& error);
