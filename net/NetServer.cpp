// SPDX-License-Identifier: MIT
// NetServer.cpp -- ENet's events into the server's protocol, its messages out to the peers
#include "net/NetServer.h"

#include "net/enetLibrary.h"
#include "net/protocol.h"

#include <cstdint>
#include <enet/enet.h>

namespace {

// Bytes a peer may have waiting in ENet for reassembly or delivery: a few whole snapshots.
constexpr size_t kMaxWaitingBytes = 4 * kMaxPacketBytes;

// Reads back the number that handle() stored in the peer's data pointer on connect. Numbering
// starts at 1, so a null pointer gives 0, which names no connection.
ConnectionId connectionOf(const ENetPeer* peer) {
    return ConnectionId(reinterpret_cast<uintptr_t>(peer->data));
}

} // namespace

NetServer::NetServer() : protocol_(ServerSettings()) {}

NetServer::~NetServer() {
    if (!host_)
        return;
    // The refusals go out first; the disconnects cannot wait for their acknowledgements.
    protocol_.closeAll(RefuseReason::ServerClosing);
    sendQueued();
    enet_host_flush(host_);
    // Only a disconnect event erases from peers_, so the peers just refused are still listed here.
    for (const auto& entry : peers_)
        enet_peer_disconnect_now(entry.second, enet_uint32(RefuseReason::ServerClosing));
    enet_host_destroy(host_);
}

bool NetServer::open(const NetServerConfig& config, std::string& error) {
    if (host_) {
        error = "the server is open already";
        return false;
    }
    if (!initialiseEnet()) {
        error = "the network library could not be initialised";
        return false;
    }
    // Config and protocol are replaced before the steps that can still fail. A failed open leaves
    // host_ null, so open() may be called again.
    config_ = config;
    protocol_ = ServerProtocol(config.protocol);
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = config.port;
    if (!config.address.empty() && enet_address_set_host(&address, config.address.c_str()) != 0) {
        error = "unknown address " + config.address;
        return false;
    }
    // The limit is read back from the protocol, whose constructor corrects it: a configured 0
    // becomes 1, and with 4 spare peers ENet gets 5 slots.
    const size_t peers = protocol_.settings().playerLimit + config.sparePeers;
    host_ = enet_host_create(&address, peers, kChannelCount, 0, 0);
    if (!host_) {
        error = "cannot listen on port " + std::to_string(config.port);
        return false;
    }
    host_->maximumPacketSize = kMaxPacketBytes;
    host_->maximumWaitingData = kMaxWaitingBytes;
    return true;
}

uint16_t NetServer::port() const {
    return host_ ? host_->address.port : 0;
}

void NetServer::service(uint32_t waitMs) {
    if (!host_)
        return;
    sendQueued();
    ENetEvent event;
    int got = enet_host_service(host_, &event, waitMs);
    // enet_host_check_events hands out what has already arrived without waiting again, so waitMs
    // is spent at most once per call.
    while (got > 0) {
        handle(&event);
        got = enet_host_check_events(host_, &event);
    }
    // Runs after the events, so a request that arrived in this round is answered before its
    // deadline is tested.
    protocol_.expireHandshakes(monotonicMs());
    sendQueued();
    enet_host_flush(host_);
}

void NetServer::flush() {
    if (!host_)
        return;
    sendQueued();
    enet_host_flush(host_);
}

void NetServer::handle(const void* raw) {
    const ENetEvent& event = *static_cast<const ENetEvent*>(raw);
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
        const ConnectionId id = nextConnection_++;
        // The number and the peers_ entry must exist before protocol_.connected(), which may queue
        // a closing at once; sendQueued() finds the peer through that entry.
        event.peer->data = reinterpret_cast<void*>(uintptr_t(id));
        enet_peer_timeout(event.peer, 0, config_.timeoutMinMs, config_.timeoutMaxMs);
        peers_[id] = event.peer;
        protocol_.connected(id, event.peer->address.host, monotonicMs());
        break;
    }
    case ENET_EVENT_TYPE_RECEIVE:
        protocol_.received(connectionOf(event.peer), event.channelID, event.packet->data,
                           event.packet->dataLength);
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT: {
        // Read before data is cleared below. Messages still queued for this number later find no
        // peer and are dropped.
        const ConnectionId id = connectionOf(event.peer);
        protocol_.disconnected(id);
        peers_.erase(id);
        event.peer->data = nullptr;
        break;
    }
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

void NetServer::sendQueued() {
    for (const Outgoing& message : protocol_.takeOutgoing()) {
        const auto peer = peers_.find(message.connection);
        if (peer != peers_.end())
            sendToPeer(peer->second, message.channel, message.bytes.data(), message.bytes.size());
    }
    // Closings come after the messages, and enet_peer_disconnect_later lets queued packets go out
    // first, so a client can receive its Refuse before the connection ends. The reason travels as
    // the disconnect's data.
    for (const Closing& closing : protocol_.takeClosings()) {
        const auto peer = peers_.find(closing.connection);
        if (peer != peers_.end())
            enet_peer_disconnect_later(peer->second, enet_uint32(closing.reason));
    }
}

NetTraffic NetServer::traffic() const {
    if (host_) {
        // ENet's totals are 32-bit and would wrap, so each call moves them into the 64-bit sums
        // and sets them back to 0. That is why traffic_ is mutable.
        traffic_.bytesSent += host_->totalSentData;
        traffic_.bytesReceived += host_->totalReceivedData;
        host_->totalSentData = 0;
        host_->totalReceivedData = 0;
    }
    return traffic_;
}
