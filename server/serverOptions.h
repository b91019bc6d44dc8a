// SPDX-License-Identifier: MIT
// serverOptions.h -- skarvion-server's command line, read as GNU programs read theirs
#pragma once

#include "match/matchChoice.h"
#include "net/discovery.h"

#include <cstdint>
#include <cstdio>
#include <string>

struct ServerOptions {
    MatchMode mode = MatchMode::FreeForAll;
    MatchLimit limit{10, 0}; // --kills N or --minutes N, the last given
    int rivals = 4;        // computer-flown crafts with no player in; each player takes one's place
    uint16_t port = 26277; // UDP
    std::string address;   // --address: the one address to listen on; empty: every address
    int players = 8;       // the most players at once, 1 to 32
    std::string name = "Skarvion"; // the server's name, 1 to 16 printable ASCII characters
    float statusSeconds = 5;       // between two status lines; 0: none
    bool discovery = false;        // --discovery: answer the Join screens of the local network
    uint16_t discoveryPort = kDiscoveryPort; // UDP, --discovery=PORT
};

// What main does after reading the command line.
struct ServerCommandLine {
    bool run = false; // false: answered (--help, --version) or wrong; end with status
    int status = 0;   // 0 answered, 1 a write error, 2 a usage error
    ServerOptions options;
};

// Reads argv: --mode=ffa|teams, --kills=N (1 to 999), --minutes=N (1 to 60), --rivals=N (0 to
// 8), --port=N (1 to 65535), --address=ADDR, --players=N (1 to 32), --name=NAME,
// --status=SECONDS (0 to 3600), --discovery[=PORT] (1 to 65535; its value only after '='),
// -h/--help, -V/--version; "--opt VALUE" or "--opt=VALUE". An
// unknown option, a value out of its range or an argument that is no option: "skarvion-server:
// ..." and a hint on err, status 2.
ServerCommandLine readServerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                        std::FILE* err = stderr);

void printServerUsage(std::FILE* out);
