// SPDX-License-Identifier: MIT
// lanServerSearch.h -- the Join screen's list from the local network: the discovery query
// broadcast, or sent to the one address SKARVION_DISCOVERY_ADDRESS names
#pragma once

#include "net/discovery.h"
#include "shell/joinScreen.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kDiscoveryAddressVariable = "SKARVION_DISCOVERY_ADDRESS";

// Where the queries go: the local network's broadcast ("" address) on kDiscoveryPort unless
// SKARVION_DISCOVERY_ADDRESS gives a dotted ADDRESS[:PORT]. A value that is not one is named on
// stderr, once, and no query goes anywhere (a mistyped test address never becomes a broadcast).
class LanServerSearch final : public ServerSearch {
  public:
    LanServerSearch(); // reads the variable
    bool query(std::string& error) override;
    std::vector<DiscoveredServer> found() override;
    void forget() override;

  private:
    DiscoveryProbe probe_;
    std::string address_; // "": the broadcast
    uint16_t port_ = kDiscoveryPort;
    bool usable_ = true;
};

// The value of SKARVION_DISCOVERY_ADDRESS taken apart: a dotted IPv4 address and a port
// (kDiscoveryPort without ":PORT"). False for anything else, address and port untouched.
bool parseDiscoveryAddress(const std::string& text, std::string& address, uint16_t& port);
