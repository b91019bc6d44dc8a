// SPDX-License-Identifier: MIT
// lanServerSearch.cpp -- the discovery probe behind the Join screen's list
#include "shell/lanServerSearch.h"

#include "net/serverAddress.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>

// Aims the Join screen's discovery queries and hands its calls on to one probe. The constructor
// reads the environment variable once; a bad value leaves usable_ false, and each later query then
// fails with a reason before the probe is reached.
bool parseDiscoveryAddress(const std::string& text, std::string& address, uint16_t& port) {
    std::string host;
    uint16_t given = 0;
    in_addr dotted{};
    // inet_pton takes numeric addresses only, so a host name such as "localhost" is refused even
    // when parseServerAddress accepts it.
    if (!parseServerAddress(text, kDiscoveryPort, host, given) ||
        inet_pton(AF_INET, host.c_str(), &dotted) != 1)
        return false;
    address = host;
    port = given;
    return true;
}

LanServerSearch::LanServerSearch() {
    const char* text = std::getenv(kDiscoveryAddressVariable);
    // Unset keeps the member defaults: empty address, kDiscoveryPort, usable.
    if (!text)
        return;
    usable_ = parseDiscoveryAddress(text, address_, port_);
    if (!usable_)
        std::fprintf(stderr,
                     "%s is not ADDRESS[:PORT] with a dotted address; no servers are "
                     "looked for\n",
                     kDiscoveryAddressVariable);
}

bool LanServerSearch::query(std::string& error) {
    if (!usable_) {
        error = std::string(kDiscoveryAddressVariable) + " is not a dotted ADDRESS[:PORT]";
        return false;
    }
    return probe_.send(address_, port_, error);
}

std::vector<DiscoveredServer> LanServerSearch::found() {
    return probe_.servers();
}

void LanServerSearch::forget() {
    probe_.forget();
}
