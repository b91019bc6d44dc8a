// SPDX-License-Identifier: MIT
// udpSocket.h -- the few plain UDP socket calls discovery needs (IPv4, non-blocking), apart from
// ENet's sockets: discovery speaks datagrams to addresses ENet never connects to
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An IPv4 address and port in host byte order.
struct UdpEndpoint {
    uint32_t address = 0;
    uint16_t port = 0;
};

// A non-blocking, close-on-exec UDP socket bound to address:port (0: every address; port 0: a
// free one), allowed to broadcast when broadcast is set. The descriptor, or -1 with a message in
// error.
int openUdpSocket(uint32_t address, uint16_t port, bool broadcast, std::string& error);
void closeUdpSocket(int& socket);  // closes it and sets it to -1; nothing for -1
uint16_t boundUdpPort(int socket); // the port the socket is bound to; 0 when unknown

// Takes one waiting datagram into buffer: its whole length (more than capacity when it was cut
// to fit), its sender in from; -1 when none is waiting or the read failed. Never blocks.
long receiveUdp(int socket, uint8_t* buffer, size_t capacity, UdpEndpoint& from);
// Sends bytes as one datagram; false when the system refused it (never blocks).
bool sendUdp(int socket, const UdpEndpoint& to, const std::vector<uint8_t>& bytes);

// A dotted IPv4 address ("192.168.1.7"), never a host name; false for anything else.
bool parseDottedAddress(const std::string& text, uint32_t& address);
std::string dottedAddress(uint32_t address);

// The broadcast address of every IPv4 interface that is up and broadcasts, loopback aside, each
// once (host byte order).
std::vector<uint32_t> interfaceBroadcastAddresses();
