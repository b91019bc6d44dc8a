// SPDX-License-Identifier: MIT
// discovery.h -- servers on the local network, found by one small UDP query: a server started
// with discovery on answers each query on its discovery port with its name, its match and its
// places; the game's Join screen sends the query and lists the answers. A server without
// discovery opens no such port. Every datagram is decoded by bounded code; anything else is
// dropped and counted.
//
// Layouts (little-endian): the query: magic u32 (kDiscoveryMagic), kind u8 (1), protocol version
// u16, then zero bytes up to exactly kDiscoveryQueryBytes. The answer: magic u32, kind u8 (2),
// protocol version u16, game port u16, players u8, most players u8, the server's name (u8 length,
// bytes), the match line (u8 length, bytes). The query is padded to at least the longest answer,
// so a server never sends more bytes than a query brings: a forged sender address makes it no
// amplifier.
#pragma once

#include "net/DropCounts.h"
#include "net/protocol.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint16_t kDiscoveryPort = 26278; // the port servers listen for queries on by default
constexpr uint32_t kDiscoveryMagic = 0x44524b53; // "SKRD" in little-endian bytes
constexpr size_t kMaxMatchLineBytes = 48;        // the match line: 1 to 48 printable ASCII bytes
constexpr size_t kDiscoveryQueryBytes = 80;      // every query is exactly this long
constexpr size_t kMaxDiscoveryAnswerBytes =
    4 + 1 + 2 + 2 + 1 + 1 + 1 + kMaxNameBytes + 1 + kMaxMatchLineBytes;
constexpr size_t kMaxDiscoveredServers = 32; // a probe lists at most this many

// One server's answer, as the Join screen lists it. (Not named ServerNotice: that is the server
// protocol's notice, net/ServerProtocol.h, and one program links both.)
struct DiscoveredServer {
    std::string address;    // the dotted address the answer came from (never a host name)
    uint16_t port = 0;      // the server's game port, for --connect (1 to 65535)
    std::string name;       // isValidPlayerName
    std::string match;      // the match in words, e.g. "Free for all, 10 kills" (isValidMatchLine)
    uint8_t players = 0;    // players in the match now, at most maxPlayers
    uint8_t maxPlayers = 0; // the most it takes, at least 1
};

// True for 1 to kMaxMatchLineBytes bytes of printable ASCII that neither start nor end with a
// space: safe to print and to draw with the game's fonts.
bool isValidMatchLine(const std::string& line);

// The query and the answer on the wire (a magic, the protocol version, then the fields).
std::vector<uint8_t> encodeDiscoveryQuery();
// True for exactly one query of this protocol version; otherwise, when why is given, it says why
// the datagram is dropped (Empty, Oversized, Truncated, Malformed, UnknownKind, WrongVersion).
bool isDiscoveryQuery(const uint8_t* data, size_t size, DropKind* why = nullptr);
// The answer's bytes (the address is not sent); empty when notice breaks a field's contract.
std::vector<uint8_t> encodeDiscoveryAnswer(const DiscoveredServer& notice);
// False for anything but a whole, valid answer of this protocol version; out is then untouched
// and, when why is given, it says why (the kinds above and BadName). The address is the
// receiver's to fill: decoding leaves it as it was.
bool decodeDiscoveryAnswer(const uint8_t* data, size_t size, DiscoveredServer& out,
                           DropKind* why = nullptr);

// The server's end: a UDP socket on the discovery port that answers every waiting query.
class DiscoveryResponder final {
  public:
    static constexpr int kMaxAnswersPerCall = 16; // queries beyond them in one call: Flood
    static constexpr int kMaxReadsPerCall = 64;   // datagrams taken from the socket in one call

    DiscoveryResponder() = default;
    ~DiscoveryResponder();
    DiscoveryResponder(const DiscoveryResponder&) = delete;
    DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

    // Listens on port of every address (so that broadcasts arrive); port 0 takes a free one.
    // False with a message in error when the port cannot be had.
    bool open(uint16_t port, std::string& error);
    // The same on one dotted address only: queries sent to it alone arrive, broadcasts do not.
    bool open(const std::string& address, uint16_t port, std::string& error);
    bool isOpen() const { return socket_ >= 0; }
    uint16_t port() const { return port_; } // the port listened on; 0 when not open

    // Answers every query waiting with self (never blocks; a flood is answered at most
    // kMaxAnswersPerCall times a call). Nothing when not open or when self breaks a contract.
    void answer(const DiscoveredServer& self);
    const DropCounts& drops() const { return drops_; } // datagrams that were no query
    uint64_t answered() const { return answered_; }    // answers sent since open

  private:
    int socket_ = -1;
    uint16_t port_ = 0;
    uint64_t answered_ = 0;
    DropCounts drops_;
};

// The game's end: sends the query, collects the answers.
class DiscoveryProbe final {
  public:
    static constexpr int kMaxReadsPerCall = 64; // datagrams taken from the socket in one call

    DiscoveryProbe() = default;
    ~DiscoveryProbe();
    DiscoveryProbe(const DiscoveryProbe&) = delete;
    DiscoveryProbe& operator=(const DiscoveryProbe&) = delete;

    // Sends one query to address:port; address "" is the local network's broadcast (the
    // broadcast address of every IPv4 interface that is up, loopback aside; 255.255.255.255
    // when there is none). Tests give a loopback address, never "". False with a message in
    // error when no socket can be had, the address is not a dotted one or nothing could be sent.
    bool send(const std::string& address, uint16_t port, std::string& error);
    // Every server that answered since the first send, one entry per address and game port (the
    // newest answer kept), in the order first heard, at most kMaxDiscoveredServers. Never blocks.
    std::vector<DiscoveredServer> servers();
    const DropCounts& drops() const { return drops_; } // datagrams that were no answer
    void forget() { found_.clear(); } // the list empty again, e.g. when the Join screen reopens

  private:
    void receive();
    void keep(const DiscoveredServer& server);

    int socket_ = -1;
    std::vector<DiscoveredServer> found_;
    DropCounts drops_;
};
