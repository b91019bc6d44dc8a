// SPDX-License-Identifier: MIT
// serverAddress.h -- "HOST[:PORT]" as a player types a server's address
#pragma once

#include <cstdint>
#include <string>

// Splits text into a host (a name or a dotted IPv4 address, 1 to 253 characters of letters,
// digits, '.', '-' and '_') and a port (1 to 65535; defaultPort without ":PORT"). "[::1]:N" and
// other bracketed forms are refused: the transport speaks IPv4. False, host and port untouched,
// for anything else.
bool parseServerAddress(const std::string& text, uint16_t defaultPort, std::string& host,
                        uint16_t& port);
