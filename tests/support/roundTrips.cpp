// SPDX-License-Identifier: MIT
// roundTrips.cpp -- numbered datagrams from the client side, echoed by the server side, timed on
// the steady clock
#include "tests/support/roundTrips.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kFirstSpacingMs = 100; // between the datagrams that wait for the link

// A non-blocking UDP socket bound to address (a free port) inside side's namespace, or -1.
int socketOn(const NamespaceLink& link, NamespaceLink::Side side, std::string& error) {
    const NamespaceLink::Inside inside(link, side);
    if (!inside.ok() || !link.holds(side)) {
        error = "cannot enter " + link.name(side);
        return -1;
    }
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    inet_pton(AF_INET, link.address(side), &at.sin_addr);
    // Binding to the side's own address fails anywhere but in its namespace.
    if (s < 0 || bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
        error = std::string("bind ") + link.address(side) + ": " + std::strerror(errno);
        if (s >= 0)
            close(s);
        return -1;
    }
    return s;
}

sockaddr_in boundAddress(int s) {
    sockaddr_in at{};
    socklen_t size = sizeof at;
    getsockname(s, reinterpret_cast<sockaddr*>(&at), &size);
    return at;
}

struct Probe {
    int echo = -1, client = -1;
    sockaddr_in echoAt{}, clientAt{};
    ~Probe() {
        for (int s : {echo, client})
            if (s >= 0)
                close(s);
    }

    void send(uint32_t number) const {
        sendto(client, &number, sizeof number, 0, reinterpret_cast<const sockaddr*>(&echoAt),
               sizeof echoAt);
    }
    // Serves the echo and takes what came back, waiting at most waitMs for either; calls got
    // with each number that came back.
    template <typename Got> void serve(int waitMs, Got got) const {
        pollfd fds[2] = {{echo, POLLIN, 0}, {client, POLLIN, 0}};
        if (poll(fds, 2, waitMs) <= 0)
            return;
        uint32_t number = 0;
        sockaddr_in from{};
        socklen_t size = sizeof from;
        while (recvfrom(echo, &number, sizeof number, 0, reinterpret_cast<sockaddr*>(&from),
                        &size) == ssize_t(sizeof number)) {
            if (from.sin_addr.s_addr == clientAt.sin_addr.s_addr) // only the link's other end
                sendto(echo, &number, sizeof number, 0, reinterpret_cast<const sockaddr*>(&from),
                       size);
            size = sizeof from;
        }
        while (recv(client, &number, sizeof number, 0) == ssize_t(sizeof number))
            got(number);
    }
};

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

} // namespace

bool measureRoundTrips(const NamespaceLink& link, int count, uint32_t spacingMs,
                       uint32_t patienceMs, uint32_t firstMs, RoundTrips& result,
                       std::string& error) {
    result = RoundTrips();
    Probe probe;
    probe.echo = socketOn(link, NamespaceLink::Side::Server, error);
    probe.client = probe.echo < 0 ? -1 : socketOn(link, NamespaceLink::Side::Client, error);
    if (probe.client < 0)
        return false;
    probe.echoAt = boundAddress(probe.echo);
    probe.clientAt = boundAddress(probe.client);

    constexpr uint32_t kWaiting =
        0xFFFFFFFFu; // the numbers of the datagrams that wait for the link
    const Clock::time_point start = Clock::now();
    bool through = false;
    Clock::time_point lastSent = start - std::chrono::hours(1);
    while (!through && msSince(start) < firstMs) {
        if (msSince(lastSent) >= kFirstSpacingMs) {
            probe.send(kWaiting);
            lastSent = Clock::now();
        }
        probe.serve(10, [&](uint32_t) { through = true; });
    }
    if (!through) {
        error = "no datagram crossed the link and back in " + std::to_string(firstMs) + " ms";
        return false;
    }

    std::vector<Clock::time_point> sent(static_cast<size_t>(count));
    std::vector<double> back(static_cast<size_t>(count), -1);
    int answered = 0;
    const Clock::time_point first = Clock::now();
    int next = 0;
    auto take = [&](uint32_t number) {
        if (number < uint32_t(next) && back[number] < 0) {
            back[number] = msSince(sent[number]);
            ++answered;
        }
    };
    while (answered < count && msSince(first) < double(count) * spacingMs + patienceMs) {
        if (next < count && msSince(first) >= double(next) * spacingMs) {
            sent[size_t(next)] = Clock::now();
            probe.send(uint32_t(next++));
        }
        probe.serve(1, take);
    }
    for (double ms : back)
        if (ms >= 0 && ms <= patienceMs)
            result.ms.push_back(ms);
        else
            ++result.lost;
    return true;
}
