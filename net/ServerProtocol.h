// SPDX-License-Identifier: MIT
// ServerProtocol.h -- the server's half of the protocol without the network: what it makes of
// each connection's bytes, whom it lets in, what it sends back. The transport (NetServer) feeds it
// ENet's events and carries out what it asks; tests and the fuzzer feed it bytes directly.
#pragma once

#include "net/AckRoundTrip.h"
#include "net/ConnectLimiter.h"
#include "net/DropCounts.h"
#include "net/GameEvent.h"
#include "net/InputSequencer.h"
#include "net/Snapshot.h"
#include "net/SnapshotSender.h"
#include "net/handshake.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

using ConnectionId = uint32_t; // the transport's number for a connection, never reused

constexpr size_t kMaxPlayers = 32;      // the most players a server may take
constexpr size_t kMaxQueuedInputs = 16; // input frames a player may have waiting for the game

struct ServerSettings {
    size_t playerLimit = 8;              // 1 to kMaxPlayers
    std::string serverName = "Skarvion"; // isValidPlayerName
    uint8_t ticksPerSecond = 60;
    uint8_t snapshotsPerSecond = 20;
    uint32_t handshakeMs = 3000; // time a connection has to send its connect request
    ConnectAllowance connects;   // per address
    // The match, as the accept names it (Accept's fields of the same names).
    uint8_t matchMode = 0;
    uint16_t killLimit = 10;
    uint16_t timeLimitSeconds = 0;
    uint32_t fieldSeed = 0;
};

// What the game learns from the server's side of the network.
struct ServerNotice {
    enum class Kind {
        Joined, // player took a place under name
        Input,  // player's controls for input.tick
        Left,   // player is gone (reason: None when it left or stopped answering)
    };
    Kind kind = Kind::Joined;
    uint8_t player = 0;
    std::string name;
    InputFrame input;
    RefuseReason reason = RefuseReason::None;
};

// A message for the transport to send.
struct Outgoing {
    ConnectionId connection = 0;
    uint8_t channel = 0;
    std::vector<uint8_t> bytes;
};

// A connection for the transport to close, once what was queued for it is sent, with the reason
// as the disconnect's data.
struct Closing {
    ConnectionId connection = 0;
    RefuseReason reason = RefuseReason::None;
};

class ServerProtocol final {
  public:
    explicit ServerProtocol(const ServerSettings& settings); // limits clamped to their ranges

    // The transport's events. address: the peer's IPv4 address; nowMs: a monotonic clock.
    void connected(ConnectionId connection, uint32_t address, uint64_t nowMs);
    void received(ConnectionId connection, uint8_t channel, const uint8_t* data, size_t size);
    void disconnected(ConnectionId connection);
    void expireHandshakes(uint64_t nowMs); // closes connections that sent no request in time

    // The game's side. serverTick goes into the Accept of the next players.
    void setServerTick(uint32_t tick) { serverTick_ = tick; }
    // Queues state for player, against the newest snapshot it acknowledged; its inputTick, when
    // 0, is set to the player's newest input received (a server that queues inputs names the one
    // it applied), and every craft but state.ownCraft goes with shield and
    // energy 0. False when there is no such player or the state breaks encodeSnapshot's contract.
    bool sendSnapshot(uint8_t player, const Snapshot& state);
    bool sendEvent(uint8_t player, const GameEvent& event); // false: no such player, bad event
    void broadcastEvent(const GameEvent& event);            // to every player
    void kick(uint8_t player, RefuseReason reason);         // a Left notice follows at once
    void closeAll(RefuseReason reason);                     // every connection, players or not

    std::vector<Outgoing> takeOutgoing();
    std::vector<Closing> takeClosings();
    std::vector<ServerNotice> takeNotices(); // also resets every player's input queue count

    size_t players() const { return players_; }
    size_t connections() const { return connections_.size(); }
    bool hasPlayer(uint8_t player) const;
    // How long the player takes to answer a snapshot, in server ticks (AckRoundTrip): the
    // round trip of its connection as the game's steps count it. 0 for no such player, or
    // before its first acknowledgement.
    uint32_t roundTripSteps(uint8_t player) const;
    const DropCounts& drops() const { return drops_; }
    const ServerSettings& settings() const { return settings_; }

  private:
    enum class State { Pending, Joined, Closing };
    struct Connection {
        State state = State::Pending;
        uint64_t connectedMs = 0;
        int player = -1;         // the place, while joined
        size_t queuedInputs = 0; // Input notices since the game last took them
        InputSequencer inputs;
        AckRoundTrip roundTrip;
        std::unique_ptr<SnapshotSender> snapshots; // made on joining
    };

    bool admissible(Connection& connection, uint8_t kind, uint8_t channel);
    void onConnectRequest(ConnectionId id, Connection& connection, const uint8_t* data,
                          size_t size);
    void onInput(Connection& connection, const uint8_t* data, size_t size);
    void join(ConnectionId id, Connection& connection, const std::string& name);
    void refuse(ConnectionId id, Connection& connection, RefuseReason reason);
    void close(ConnectionId id, Connection& connection, RefuseReason reason);
    void leave(Connection& connection, RefuseReason reason);
    Connection* playerConnection(uint8_t player, ConnectionId* id = nullptr);
    void send(ConnectionId id, uint8_t channel, std::vector<uint8_t> bytes);

    ServerSettings settings_;
    ConnectLimiter limiter_;
    std::unordered_map<ConnectionId, Connection> connections_;
    std::vector<ConnectionId> places_; // the connection in each player place, 0 when free
    size_t players_ = 0;
    uint32_t serverTick_ = 0;
    DropCounts drops_;
    std::vector<Outgoing> outgoing_;
    std::vector<Closing> closings_;
    std::vector<ServerNotice> notices_;
};
