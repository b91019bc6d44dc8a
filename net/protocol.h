// SPDX-License-Identifier: MIT
// protocol.h -- the network protocol's constants: its version, channels, message kinds and limits
#pragma once

#include <cstddef>
#include <cstdint>

// Raised whenever a message's layout changes. A client and a server of different versions never
// play together: the server refuses the connect request with RefuseReason::WrongVersion and its
// own version. The first fields of a connect request (kind, magic, version) keep their layout in
// every version, so that any later server can still read an older client's version and say why.
constexpr uint16_t kProtocolVersion = 2; // 2: the accept names the match and its field
constexpr uint32_t kProtocolMagic = 0x56524b53; // "SKRV" in little-endian bytes: not a stray packet

// ENet channels. Snapshots and inputs go unreliable and sequenced (ENet drops one that arrives
// after a newer one); the handshake and the game events go reliable and in order.
constexpr uint8_t kChannelState = 0;
constexpr uint8_t kChannelEvents = 1;
constexpr size_t kChannelCount = 2;

// The first byte of every message. Values are fixed: they are on the wire.
enum class MessageKind : uint8_t {
    ConnectRequest = 1, // client to server, events channel
    Accept = 2,         // server to client, events channel
    Refuse = 3,         // server to client, events channel, then the disconnect
    Input = 4,          // client to server, state channel
    Snapshot = 5,       // server to client, state channel
    Event = 6,          // server to client, events channel
};

// Why a server turned a connection away; also the ENet disconnect data of that connection, so a
// client that misses the Refuse message still learns the reason. Values are on the wire.
enum class RefuseReason : uint8_t {
    None = 0,             // a disconnect without refusal: the player left, or the server stopped
    WrongVersion = 1,     // the client's protocol version is not the server's
    ServerFull = 2,       // every player place is taken
    BadName = 3,          // the name is empty, too long or not printable ASCII
    RateLimited = 4,      // too many connects from this address in a short time
    BadRequest = 5,       // the first message was not a readable connect request
    HandshakeTimeout = 6, // no connect request came soon enough after the connection
    Kicked = 7,           // the server removed the player
    ServerClosing = 8,    // the server is shutting down
};
constexpr uint8_t kLastRefuseReason = 8;

// The reason as the words a player reads ("the server is full"); "unknown reason" for a value
// beyond the table. A static string, never null.
const char* refuseReasonText(RefuseReason reason);

// Limits every encoder keeps and every decoder checks.
constexpr size_t kMaxPacketBytes = 16384; // no message is longer; ENet is told to refuse longer
constexpr size_t kMaxNameBytes = 16;      // player and server names: 1 to 16 printable ASCII bytes
constexpr size_t kMaxCrafts = 32;         // crafts in one snapshot
constexpr size_t kMaxShots = 512;         // shots in flight in one snapshot
constexpr size_t kMaxInputFrames = 4;     // input frames in one message: the newest and 3 repeats
constexpr uint16_t kNoCraft = 0xffff;     // a craft id that names no craft
