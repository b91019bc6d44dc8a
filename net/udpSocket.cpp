// SPDX-License-Identifier: MIT
// udpSocket.cpp -- POSIX datagram sockets and the interfaces' broadcast addresses
#include "net/udpSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in socketAddress(uint32_t address, uint16_t port) {
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(address);
    in.sin_port = htons(port);
    return in;
}

// what finishes the sentence "cannot ...", so it has to read as a verb.
bool enable(int socket, int option, std::string& error, const char* what) {
    const int on = 1;
    if (setsockopt(socket, SOL_SOCKET, option, &on, sizeof on) == 0)
        return true;
    error = std::string("cannot ") + what + ": " + std::strerror(errno);
    return false;
}

} // namespace

int openUdpSocket(uint32_t address, uint16_t port, bool broadcast, std::string& error) {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("cannot make a UDP socket: ") + std::strerror(errno);
        return -1;
    }
    // Without SO_BROADCAST the system refuses a send to a broadcast address with EACCES.
    if (broadcast && !enable(fd, SO_BROADCAST, error, "broadcast")) {
        closeUdpSocket(fd);
        return -1;
    }
    const sockaddr_in in = socketAddress(address, port);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&in), sizeof in) != 0) {
        // The message is built before the close, which may overwrite errno.
        error = "cannot listen on UDP port " + std::to_string(port) + ": " + std::strerror(errno);
        closeUdpSocket(fd);
        return -1;
    }
    return fd;
}

// Takes the descriptor by reference so that a second call does nothing. Closing the same number
// twice could shut an unrelated file that has since been given it.
void closeUdpSocket(int& socket) {
    if (socket >= 0)
        close(socket);
    socket = -1;
}

// After an open with port 0, this is how to learn which port the system picked.
uint16_t boundUdpPort(int socket) {
    sockaddr_in in{};
    socklen_t length = sizeof in;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&in), &length) != 0)
        return 0;
    return ntohs(in.sin_port);
}

long receiveUdp(int socket, uint8_t* buffer, size_t capacity, UdpEndpoint& from) {
    sockaddr_in in{};
    socklen_t length = sizeof in;
    // MSG_TRUNC: the datagram's whole length, so an oversized one is told from one that fits.
    const ssize_t got = recvfrom(socket, buffer, capacity, MSG_DONTWAIT | MSG_TRUNC,
                                 reinterpret_cast<sockaddr*>(&in), &length);
    // An empty datagram gives 0, not -1, and from is left untouched on -1. With a capacity of 512,
    // a 600-byte datagram returns 600 though only 512 bytes were stored, so compare the result
    // with capacity before reading that far.
    if (got < 0 || in.sin_family != AF_INET)
        return -1;
    from.address = ntohl(in.sin_addr.s_addr);
    from.port = ntohs(in.sin_port);
    return long(got);
}

bool sendUdp(int socket, const UdpEndpoint& to, const std::vector<uint8_t>& bytes) {
    const sockaddr_in in = socketAddress(to.address, to.port);
    const ssize_t sent = sendto(socket, bytes.data(), bytes.size(), MSG_DONTWAIT,
                                reinterpret_cast<const sockaddr*>(&in), sizeof in);
    // An empty vector goes out as an empty datagram and counts as sent (0 == 0). True means the
    // system took the datagram, not that it arrived.
    return sent == ssize_t(bytes.size());
}

bool parseDottedAddress(const std::string& text, uint32_t& address) {
    in_addr in{};
    if (text.size() > 15 || inet_pton(AF_INET, text.c_str(), &in) != 1)
        return false; // inet_pton takes exactly four decimal parts, nothing else
    address = ntohl(in.s_addr);
    return true;
}

std::string dottedAddress(uint32_t address) {
    in_addr in{};
    in.s_addr = htonl(address);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &in, text, sizeof text);
    return text;
}

std::vector<uint32_t> interfaceBroadcastAddresses() {
    std::vector<uint32_t> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return found;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, so that test must come before its
        // family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_netmask)
            continue;
        const unsigned flags = entry->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_BROADCAST) || (flags & IFF_LOOPBACK))
            continue;
        // Made from the address and its mask: an address added without "brd" has none recorded.
        const uint32_t address =
            ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        const uint32_t mask =
            ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr);
        if (mask == 0 || ~mask <= 1)
            continue; // no network, or a /31 or /32 one: nothing to broadcast to
        const uint32_t broadcast = address | ~mask;
        // Two addresses in one subnet, such as wired and wireless on the same network, give the
        // same result.
        if (std::find(found.begin(), found.end(), broadcast) == found.end())
            found.push_back(broadcast);
    }
    freeifaddrs(list);
    return found;
}
