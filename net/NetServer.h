// SPDX-License-Identifier: MIT
// NetServer.h -- the server's end of the network: an ENet host on a UDP port that carries the
// ServerProtocol's messages to and from every client
//
// The game's server loop, once a step: service(0) (or with a wait when idle), then the notices
// (protocol().takeNotices(): joins, inputs, leaves), then the step, then every snapshotsPerSecond
// of a second protocol().sendSnapshot(...) for each player and broadcastEvent(...) for what
// happened, then flush().
#pragma once

#include "net/ServerProtocol.h"

#include <cstdint>
#include <string>
#include <unordered_map>

struct _ENetHost;
struct _ENetPeer;

constexpr uint16_t kDefaultPort = 26277;

struct NetServerConfig {
    std::string address;          // the address to listen on; empty: every address
    uint16_t port = kDefaultPort; // 0: any free port (port() says which)
    ServerSettings protocol;
    size_t sparePeers = 4;        // connections beyond the player limit, to say "full"
    uint32_t timeoutMinMs = 2000; // a client that stops answering is gone after 2 to 5 s
    uint32_t timeoutMaxMs = 5000;
};

struct NetTraffic {
    uint64_t bytesSent = 0; // UDP payload, ENet's headers included, since open
    uint64_t bytesReceived = 0;
};

class NetServer final {
  public:
    NetServer();
    ~NetServer(); // tells every client the server is closing, then closes the host
    NetServer(const NetServer&) = delete;
    NetServer& operator=(const NetServer&) = delete;

    // Listens. False with a message in error (address unknown, port taken, ENet unusable).
    bool open(const NetServerConfig& config, std::string& error);
    uint16_t port() const; // the port listened on; 0 before open

    // Sends what the protocol queued, then waits up to waitMs for the network and takes every
    // event that came, then sends the answers.
    void service(uint32_t waitMs);
    void flush(); // sends what the protocol queued, now

    ServerProtocol& protocol() { return protocol_; }
    const ServerProtocol& protocol() const { return protocol_; }
    NetTraffic traffic() const;

  private:
    void handle(const void* event); // an ENetEvent
    void sendQueued();

    _ENetHost* host_ = nullptr;
    NetServerConfig config_;
    ServerProtocol protocol_;
    std::unordered_map<ConnectionId, _ENetPeer*> peers_;
    ConnectionId nextConnection_ = 1;
    mutable NetTraffic traffic_;
};
