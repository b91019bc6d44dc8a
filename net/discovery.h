// SPDX-License-Identifier: MIT
// discovery.h -- servers on the local network, found by one small UDP query: a server started
// with discovery on answers each query on its discovery port with its name, its match and its
// places; the game's Join screen sends the query and lists the answers. A server without
// discovery opens no such port. Every datagram is decoded by bounded code; anything else is
// dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint16_t kDiscoveryPort = 26278; // the port servers listen for queries on by default

// One server's answer, as the Join screen lists it.
struct ServerNotice {
    std::string address; // the dotted address the answer came from (never a host name)
    uint16_t port = 0;   // the server's game port, for --connect
    std::string name;    // isValidPlayerName
    std::string match;   // the match in words, e.g. "Free for all, 10 kills" (printable, bounded)
    uint8_t players = 0; // players in the match now
    uint8_t maxPlayers = 0; // the most it takes
};

// The query and the answer on the wire (a magic, the protocol version, then the fields).
std::vector<uint8_t> encodeDiscoveryQuery();
bool isDiscoveryQuery(const uint8_t* data, size_t size);
std::vector<uint8_t> encodeDiscoveryAnswer(const ServerNotice& notice); // address not sent
// False for anything but a whole, valid answer of this protocol version; out is then untouched.
bool decodeDiscoveryAnswer(const uint8_t* data, size_t size, ServerNotice& out);

// The server's end: a UDP socket on the discovery port that answers every waiting query.
class DiscoveryResponder final {
  public:
    DiscoveryResponder() = default;
    ~DiscoveryResponder();
    DiscoveryResponder(const DiscoveryResponder&) = delete;
    DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

    // False with a message in error when the port cannot be had.
    bool open(uint16_t port, std::string& error);
    // Answers every query waiting with self (never blocks; a flood is answered at most a bounded
    // number of times a call).
    void answer(const ServerNotice& self);

  private:
    int socket_ = -1;
};

// The game's end: sends the query, collects the answers.
class DiscoveryProbe final {
  public:
    DiscoveryProbe() = default;
    ~DiscoveryProbe();
    DiscoveryProbe(const DiscoveryProbe&) = delete;
    DiscoveryProbe& operator=(const DiscoveryProbe&) = delete;

    // Sends one query to address:port; address "" is the local network's broadcast. False with a
    // message in error when no socket can be had or the address is not a dotted one.
    bool send(const std::string& address, uint16_t port, std::string& error);
    // Every server that answered since the first send, one entry per address and port (the
    // newest answer kept), at most 32.
    std::vector<ServerNotice> servers();

  private:
    int socket_ = -1;
    std::vector<ServerNotice> found_;
};
