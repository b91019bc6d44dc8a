// SPDX-License-Identifier: MIT
// discoveryAnswer.cpp -- fuzz target: any bytes as a discovery answer (what the game's Join screen
// reads from anyone on the network) and as a query (what a server reads)
#include "fuzz/fuzzCheck.h"
#include "net/discovery.h"
#include "net/playerName.h"

#include <algorithm>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DiscoveredServer server;
    DropKind why = DropKind::Flood;
    if (decodeDiscoveryAnswer(data, size, server, &why)) {
        // What decodes keeps every field's promise and encodes to the very same bytes.
        FUZZ_CHECK(isValidPlayerName(server.name) && isValidMatchLine(server.match));
        FUZZ_CHECK(server.port != 0 && server.players <= server.maxPlayers);
        const std::vector<uint8_t> again = encodeDiscoveryAnswer(server);
        FUZZ_CHECK(again.size() == size && std::equal(again.begin(), again.end(), data));
    } else {
        FUZZ_CHECK(why != DropKind::Flood);                  // every refusal says why
        FUZZ_CHECK(server.name.empty() && server.port == 0); // and leaves the answer untouched
    }
    if (isDiscoveryQuery(data, size)) {
        const std::vector<uint8_t> query = encodeDiscoveryQuery();
        FUZZ_CHECK(query.size() == size && std::equal(query.begin(), query.end(), data));
    }
    return 0;
}
