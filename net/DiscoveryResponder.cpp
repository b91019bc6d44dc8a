// SPDX-License-Identifier: MIT
// DiscoveryResponder.cpp -- the server's end of discovery: every waiting query answered, a
// bounded number a call
#include "net/discovery.h"
#include "net/udpSocket.h"

DiscoveryResponder::~DiscoveryResponder() {
    closeUdpSocket(socket_);
}

bool DiscoveryResponder::open(uint16_t port, std::string& error) {
    return open(std::string(), port, error);
}

bool DiscoveryResponder::open(const std::string& address, uint16_t port, std::string& error) {
    closeUdpSocket(socket_);
    port_ = 0;
    uint32_t bindTo = 0;
    if (!address.empty() && !parseDottedAddress(address, bindTo)) {
        error = "discovery: '" + address + "' is not a dotted IPv4 address";
        return false;
    }
    socket_ = openUdpSocket(bindTo, port, false, error);
    if (socket_ < 0) {
        error = "discovery: " + error;
        return false;
    }
    port_ = boundUdpPort(socket_);
    return true;
}

void DiscoveryResponder::answer(const DiscoveredServer& self) {
    if (socket_ < 0)
        return;
    std::vector<uint8_t> answer; // encoded on the first query of the call
    int answered = 0;
    for (int read = 0; read < kMaxReadsPerCall; ++read) {
        uint8_t buffer[kDiscoveryQueryBytes + 1]; // one byte more: a longer datagram is told
        UdpEndpoint from;
        const long size = receiveUdp(socket_, buffer, sizeof buffer, from);
        if (size < 0)
            return; // nothing more waiting
        const size_t kept = size_t(size) < sizeof buffer ? size_t(size) : sizeof buffer;
        DropKind why = DropKind::Malformed;
        if (!isDiscoveryQuery(buffer, kept, &why)) { // a cut datagram is still too long: Oversized
            drops_.count(why);
            continue;
        }
        if (from.port == 0 || answered == kMaxAnswersPerCall) {
            drops_.count(from.port == 0 ? DropKind::Malformed : DropKind::Flood);
            continue;
        }
        if (answer.empty())
            answer = encodeDiscoveryAnswer(self);
        if (answer.empty())
            return; // self breaks a field's contract: the caller's fault, nothing is sent
        if (sendUdp(socket_, from, answer))
            ++answered_;
        ++answered;
    }
}
