// SPDX-License-Identifier: MIT
// NetClient.cpp -- ENet's events into the client's protocol, its messages out to the server
#include "net/NetClient.h"

#include "net/enetLibrary.h"
#include "net/protocol.h"

#include <enet/enet.h>

namespace {
// Pumps one ENet connection: service() sends what the protocol has queued, feeds it each event
// that arrives, then sends its answers. connect() must have succeeded first, since without a host
// service() and flush() do nothing. host_ and server_ are set together by connect() and cleared
// together by close(), which also runs when the server ends the connection.
constexpr size_t kMaxWaitingBytes = 4 * kMaxPacketBytes;
} // namespace

NetClient::NetClient() : protocol_(std::string()) {}

NetClient::~NetClient() {
    if (server_ && host_) {
        enet_peer_disconnect_now(server_, 0);
        enet_host_flush(host_);
    }
    close();
}

// Destroying the host frees its peers too, so server_ would dangle if it were kept. Calling this
// with nothing open does no harm.
void NetClient::close() {
    if (host_)
        enet_host_destroy(host_);
    host_ = nullptr;
    server_ = nullptr;
}

bool NetClient::connect(const NetClientConfig& config, std::string& error) {
    close();
    // A new protocol for each attempt, so nothing of an earlier connection carries over. The
    // failure paths below report disconnected(0) to this new one.
    protocol_ = ClientProtocol(config.name, config.version);
    if (!initialiseEnet()) {
        error = "the network library could not be initialised";
        protocol_.disconnected(0);
        return false;
    }
    ENetAddress address;
    if (enet_address_set_host(&address, config.host.c_str()) != 0) {
        error = "unknown host " + config.host;
        protocol_.disconnected(0);
        return false;
    }
    address.port = config.port;
    host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    if (!host_) {
        error = "cannot open a network socket";
        protocol_.disconnected(0);
        return false;
    }
    host_->maximumPacketSize = kMaxPacketBytes;
    host_->maximumWaitingData = kMaxWaitingBytes;
    server_ =
        enet_host_connect(host_, &address, kChannelCount, 0); // the version goes in the handshake
    if (!server_) {
        error = "cannot start the connection";
        close();
        protocol_.disconnected(0);
        return false;
    }
    // The 0 keeps ENet's default for the retry limit; only the two times are changed.
    enet_peer_timeout(server_, 0, config.timeoutMinMs, config.timeoutMaxMs);
    return true;
}

void NetClient::service(uint32_t waitMs) {
    if (!host_)
        return;
    sendQueued();
    ENetEvent event;
    int got = enet_host_service(host_, &event, waitMs);
    // handle() closes the host when the server disconnects, so host_ is tested again before each
    // further use.
    while (got > 0 && host_) {
        handle(&event);
        got = host_ ? enet_host_check_events(host_, &event) : 0;
    }
    if (host_) {
        sendQueued();
        enet_host_flush(host_);
    }
}

void NetClient::flush() {
    if (!host_)
        return;
    sendQueued();
    enet_host_flush(host_);
}

void NetClient::handle(const void* raw) {
    const ENetEvent& event = *static_cast<const ENetEvent*>(raw);
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        protocol_.connected();
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        protocol_.received(event.channelID, event.packet->data, event.packet->dataLength);
        // A received packet belongs to the receiver, so it is destroyed here, after the protocol
        // has read its bytes.
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        protocol_.disconnected(event.data);
        server_ = nullptr; // ENet has reset the peer
        close();
        break;
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

void NetClient::sendQueued() {
    // The queue is taken even without a server; its messages are then dropped.
    for (const ClientProtocol::Message& message : protocol_.takeOutgoing())
        if (server_)
            sendToPeer(server_, message.channel, message.bytes.data(), message.bytes.size());
}

void NetClient::leave() {
    if (!host_ || !server_)
        return;
    sendQueued();
    enet_peer_disconnect(server_, 0);
    enet_host_flush(host_);
}

void NetClient::disconnect(uint32_t waitMs) {
    if (!host_ || !server_) {
        close();
        return;
    }
    leave();
    const uint64_t until = monotonicMs() + waitMs;
    // Served in slices of at most 10 ms: the disconnect event clears host_ and ends the wait
    // early. With waitMs 0 the loop does not run.
    while (host_ && monotonicMs() < until)
        service(10);
    if (host_) {
        // host_ still set means no disconnect event came, so the protocol has not heard of the end
        // and is told below.
        enet_peer_reset(server_); // the server did not answer in time: it times out on its side
        close();
        protocol_.disconnected(0);
    }
}
