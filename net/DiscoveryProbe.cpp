// SPDX-License-Identifier: MIT
// DiscoveryProbe.cpp -- the game's end of discovery: the query sent, the answers gathered into a
// bounded list
#include "net/discovery.h"
#include "net/udpSocket.h"

DiscoveryProbe::~DiscoveryProbe() {
    closeUdpSocket(socket_);
}

bool DiscoveryProbe::send(const std::string& address, uint16_t port, std::string& error) {
    std::vector<uint32_t> targets;
    if (address.empty()) {
        targets = interfaceBroadcastAddresses();
        if (targets.empty())
            targets.push_back(0xffffffffu); // the limited broadcast, on the default route
    } else {
        uint32_t target = 0;
        if (!parseDottedAddress(address, target)) {
            error = "'" + address + "' is not a dotted IPv4 address";
            return false;
        }
        targets.push_back(target);
    }
    if (port == 0) {
        error = "port 0 takes no queries";
        return false;
    }
    if (socket_ < 0) {
        // Allowed to broadcast from the start: the same socket hears every answer since the first
        // query, whichever way later queries go.
        socket_ = openUdpSocket(0, 0, true, error);
        if (socket_ < 0)
            return false;
    }
    const std::vector<uint8_t> query = encodeDiscoveryQuery();
    bool sentAny = false;
    for (const uint32_t target : targets)
        sentAny = sendUdp(socket_, UdpEndpoint{target, port}, query) || sentAny;
    if (!sentAny)
        error =
            "the query could not be sent to " + (address.empty() ? "the local network" : address);
    return sentAny;
}

std::vector<DiscoveredServer> DiscoveryProbe::servers() {
    receive();
    return found_;
}

void DiscoveryProbe::receive() {
    if (socket_ < 0)
        return;
    for (int read = 0; read < kMaxReadsPerCall; ++read) {
        uint8_t buffer[kMaxDiscoveryAnswerBytes + 1]; // one byte more: a longer datagram is told
        UdpEndpoint from;
        const long size = receiveUdp(socket_, buffer, sizeof buffer, from);
        if (size < 0)
            return;
        const size_t kept = size_t(size) < sizeof buffer ? size_t(size) : sizeof buffer;
        DiscoveredServer server;
        DropKind why = DropKind::Malformed;
        if (!decodeDiscoveryAnswer(buffer, kept, server, &why)) { // a cut one: Oversized
            drops_.count(why);
            continue;
        }
        server.address = dottedAddress(from.address);
        keep(server);
    }
}

void DiscoveryProbe::keep(const DiscoveredServer& server) {
    for (DiscoveredServer& known : found_)
        if (known.address == server.address && known.port == server.port) {
            known = server;
            return;
        }
    if (found_.size() < kMaxDiscoveredServers)
        found_.push_back(server);
    else
        drops_.count(DropKind::Flood);
}
