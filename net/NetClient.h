// SPDX-License-Identifier: MIT
// NetClient.h -- the client's end of the network: an ENet host with one peer, the server, that
// carries the ClientProtocol's messages
//
// The game's client loop, once a step: service(0), the notices (protocol().takeNotices(): the
// answer to the handshake, snapshots to interpolate and reconcile with, events), then
// protocol().sendInput(the step's controls) and flush().
#pragma once

#include "net/ClientProtocol.h"
#include "net/protocol.h"

#include <cstdint>
#include <string>

struct _ENetHost;
struct _ENetPeer;

struct NetClientConfig {
    std::string host; // a name or a dotted address; never used for anything but this
    uint16_t port = 0;
    std::string name;                    // the player's name (isValidPlayerName)
    uint16_t version = kProtocolVersion; // asked for in the handshake: another only in tests
    uint32_t timeoutMinMs = 2000;        // a server that stops answering is gone after 2 to 5 s
    uint32_t timeoutMaxMs = 5000;
};

class NetClient final {
  public:
    NetClient();
    ~NetClient(); // tells the server it leaves, without waiting for the answer
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // Starts the connection; the handshake follows in service(). False with a message in error
    // when the host name does not resolve or ENet is unusable; the protocol is then Lost.
    bool connect(const NetClientConfig& config, std::string& error);

    // Sends what the protocol queued, waits up to waitMs for the network, takes every event that
    // came, and sends the answers.
    void service(uint32_t waitMs);
    void flush();

    // Asks the server to end the connection; service() then sees it end (the protocol Lost).
    void leave();
    // Leaves and serves the network until the server has answered, at most waitMs, then drops
    // the connection in any case. The protocol is Lost afterwards.
    void disconnect(uint32_t waitMs);
    bool connected() const { return server_ != nullptr; } // until the connection has ended

    ClientProtocol& protocol() { return protocol_; }
    const ClientProtocol& protocol() const { return protocol_; }

  private:
    void handle(const void* event); // an ENetEvent
    void sendQueued();
    void close();

    _ENetHost* host_ = nullptr;
    _ENetPeer* server_ = nullptr;
    ClientProtocol protocol_;
};
