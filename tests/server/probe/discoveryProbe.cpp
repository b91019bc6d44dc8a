// SPDX-License-Identifier: MIT
// discoveryProbe.cpp -- the Join screen's probe with no window, for the broadcast test (run inside
// a network namespace the test made, never in the machine's own): sends the query every half
// second until a server answers or SECONDS pass, then prints each server found, one line each:
//   ADDRESS PORT NAME|MATCH|PLAYERS/MOST
// Usage: skarvion-discovery-probe ADDRESS|broadcast PORT SECONDS. Status 0 when one answered.
#include "net/discovery.h"
#include "net/enetLibrary.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: skarvion-discovery-probe ADDRESS|broadcast PORT SECONDS\n");
        return 2;
    }
    const std::string address = std::strcmp(argv[1], "broadcast") == 0 ? "" : argv[1];
    const uint16_t port = uint16_t(std::atoi(argv[2]));
    const uint64_t until = monotonicMs() + uint64_t(std::atoi(argv[3])) * 1000;
    DiscoveryProbe probe;
    std::vector<DiscoveredServer> found;
    uint64_t nextQuery = 0;
    while (found.empty() && monotonicMs() < until) {
        if (monotonicMs() >= nextQuery) {
            std::string error;
            if (!probe.send(address, port, error)) {
                std::fprintf(stderr, "skarvion-discovery-probe: %s\n", error.c_str());
                return 1;
            }
            nextQuery = monotonicMs() + 500;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        found = probe.servers();
    }
    for (const DiscoveredServer& server : found)
        std::printf("%s %u %s|%s|%u/%u\n", server.address.c_str(), unsigned(server.port),
                    server.name.c_str(), server.match.c_str(), unsigned(server.players),
                    unsigned(server.maxPlayers));
    for (const std::string& line : probe.drops().reportLines())
        std::fprintf(stderr, "skarvion-discovery-probe: dropped %s\n", line.c_str());
    return found.empty() ? 1 : 0;
}
