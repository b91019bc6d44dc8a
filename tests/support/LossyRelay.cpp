// SPDX-License-Identifier: MIT
// LossyRelay.cpp -- the relay's two sockets, its queue and its seeded draws
#include "tests/support/LossyRelay.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Carries datagrams between one client and a server over two loopback sockets, one facing each
// side. A pump empties both sockets into one queue sorted by due time, then sends what is due, so
// nothing moves between pumps. Both directions draw from the same seeded generator, so a run
// repeats only if the datagrams also arrive in the same order.
constexpr size_t kMaxDatagram = 65536;

sockaddr_in loopbackAt(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

bool isLoopback(const sockaddr_in& address) {
    return address.sin_family == AF_INET && address.sin_addr.s_addr == htonl(INADDR_LOOPBACK);
}

// A non-blocking UDP socket bound to 127.0.0.1 at a free port, or -1.
int boundSocket(std::string& error) {
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    const sockaddr_in any = loopbackAt(0);
    if (bind(s, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
        error = std::string("bind 127.0.0.1: ") + std::strerror(errno);
        ::close(s);
        return -1;
    }
    return s;
}

} // namespace

LossyRelay::LossyRelay(const RelaySettings& settings)
    : settings_(settings), state_(settings.seed) {}

LossyRelay::~LossyRelay() {
    close();
}

bool LossyRelay::open(uint16_t serverPort, std::string& error) {
    close();
    clientSide_ = boundSocket(error);
    // If the first socket failed the second is not tried, so error keeps the first reason and one
    // check covers both.
    serverSide_ = clientSide_ < 0 ? -1 : boundSocket(error);
    if (serverSide_ < 0) {
        close();
        return false;
    }
    const sockaddr_in server = loopbackAt(serverPort);
    // Connecting a UDP socket sends nothing; it fixes the peer, so send needs no address and only
    // the server's datagrams are received.
    if (connect(serverSide_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
        error = std::string("connect 127.0.0.1: ") + std::strerror(errno);
        close();
        return false;
    }
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    getsockname(clientSide_, reinterpret_cast<sockaddr*>(&bound), &size);
    port_ = ntohs(bound.sin_port);
    return true;
}

bool LossyRelay::pump(uint64_t nowMs) {
    if (clientSide_ < 0)
        return false;
    if (nowMs >= settings_.lifetimeMs) {
        close();
        return false;
    }
    takeFrom(clientSide_, true, nowMs);
    takeFrom(serverSide_, false, nowMs);
    deliverDue(nowMs);
    return true;
}

void LossyRelay::takeFrom(int socket, bool toServer, uint64_t nowMs) {
    // Larger than any UDP payload over IPv4, so nothing is cut short. Reuse between calls is fine
    // because hold copies the bytes.
    static thread_local std::vector<uint8_t> buffer(kMaxDatagram);
    RelayCounts& counts = counts_[toServer ? 0 : 1];
    for (;;) {
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t got = recvfrom(socket, buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &size);
        if (got < 0)
            return; // nothing more waits (or the server's port refused: ENet resends)
        if (!isLoopback(from)) {
            ++counts.foreign;
            continue;
        }
        if (toServer) {
            // The first loopback sender becomes the client. After that the port alone tells
            // senders apart, as the address has just been checked.
            if (haveClient_ && (from.sin_port != client_.sin_port)) {
                ++counts.foreign; // one client per relay
                continue;
            }
            client_ = from;
            haveClient_ = true;
        }
        hold(toServer, buffer.data(), size_t(got), nowMs);
    }
}

void LossyRelay::hold(bool toServer, const uint8_t* data, size_t size, uint64_t nowMs) {
    RelayCounts& counts = counts_[toServer ? 0 : 1];
    // Both draws are made for every datagram, so a loss does not shift the delays after it.
    const bool lose = draw() < settings_.loss;
    // draw() * 2 - 1 lies in [-1, 1), so a jitterMs of 10 gives from -10 to just under 10.
    const double jitter = (draw() * 2 - 1) * double(settings_.jitterMs);
    if (lose) {
        ++counts.lost;
        return;
    }
    if (queue_.size() >= settings_.queueLimit) {
        ++counts.overflow;
        return;
    }
    const double delay = double(settings_.delayMs) + jitter;
    // Jitter greater than the delay would put the due time in the past, so it counts as 0.
    // Otherwise 0.5 is added to round: 50 + 3.6 gives 54.
    const uint64_t due = nowMs + uint64_t(delay > 0 ? delay + 0.5 : 0);
    Held held;
    held.toServer = toServer;
    held.bytes.assign(data, data + size);
    // The order number keeps keys unique; without it, emplace would discard a second datagram due
    // in the same millisecond. Jitter can still let a later datagram overtake an earlier one.
    queue_.emplace(std::make_pair(due, order_++), std::move(held));
}

void LossyRelay::deliverDue(uint64_t nowMs) {
    // The map's first entry is the earliest due, so the loop can stop at the first one still
    // waiting.
    while (!queue_.empty() && queue_.begin()->first.first <= nowMs) {
        const Held& held = queue_.begin()->second;
        RelayCounts& counts = counts_[held.toServer ? 0 : 1];
        ssize_t sent = -1;
        if (held.toServer)
            sent = send(serverSide_, held.bytes.data(), held.bytes.size(), 0);
        else if (haveClient_)
            sent = sendto(clientSide_, held.bytes.data(), held.bytes.size(), 0,
                          reinterpret_cast<const sockaddr*>(&client_), sizeof client_);
        if (sent == ssize_t(held.bytes.size()))
            ++counts.forwarded;
        else
            ++counts.overflow; // the system's buffer was full: as good as lost
        // Erased last, because held refers into this entry.
        queue_.erase(queue_.begin());
    }
}

double LossyRelay::draw() {
    // splitmix64: the same numbers on every machine and library, unlike <random>'s distributions.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly, so the result cannot round up to 1.
    return double(z >> 11) / double(uint64_t(1) << 53);
}

// May run more than once, as open, pump and the destructor all call it; the -1 marks keep a
// descriptor from being closed twice. The counts are left for the test to read.
void LossyRelay::close() {
    if (clientSide_ >= 0)
        ::close(clientSide_);
    if (serverSide_ >= 0)
        ::close(serverSide_);
    clientSide_ = serverSide_ = -1;
    queue_.clear();
}
