// SPDX-License-Identifier: MIT
// lossyRelay_test.cpp -- the test relay itself, with plain UDP sockets on 127.0.0.1: datagrams
// arrive within their delay's window and not before, the loss is the share asked for and the same
// for the same seed, the queue holds no more than its limit, the relay ends with its lifetime,
// and the server's answers go back to the client
#include "tests/support/LossyRelay.h"

#include <arpa/inet.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A non-blocking UDP socket on 127.0.0.1 at a free port.
struct Endpoint {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    uint16_t port = 0;
    Endpoint() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t size = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
        port = ntohs(a.sin_port);
    }
    ~Endpoint() { close(fd); }
    void sendTo(uint16_t to, uint32_t number) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(to);
        sendto(fd, &number, sizeof number, 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // Every datagram waiting, as the numbers sent; the sender's port of the last in from.
    std::vector<uint32_t> receive(uint16_t* from = nullptr) const {
        std::vector<uint32_t> got;
        uint32_t number = 0;
        sockaddr_in a{};
        socklen_t size = sizeof a;
        while (recvfrom(fd, &number, sizeof number, 0, reinterpret_cast<sockaddr*>(&a), &size) ==
               ssize_t(sizeof number)) {
            got.push_back(number);
            if (from)
                *from = ntohs(a.sin_port);
        }
        return got;
    }
};

// The loopback delivers at once, but a datagram just sent may not be readable in the same
// instant: a short pause before the relay takes what was sent keeps the counts exact.
void settle() {
    usleep(2000);
}

struct Case {
    const char* name;
    RelaySettings settings;
    int datagrams;
    uint64_t firstMs, lastMs; // the window the datagrams arrive in (relay clock)
    int lostAtLeast, lostAtMost;
    uint64_t overflow;
};

TEST(LossyRelay, DelaysLosesAndBoundsAsAsked) {
    const Case cases[] = {
        {"delay only", {50, 0, 0.0, 1, 4096, 600000}, 100, 50, 50, 0, 0, 0},
        {"jitter", {50, 10, 0.0, 1, 4096, 600000}, 200, 40, 60, 0, 0, 0},
        {"loss", {50, 10, 0.05, 7, 4096, 600000}, 1000, 40, 60, 25, 80, 0},
        {"all lost", {50, 10, 1.0, 7, 4096, 600000}, 50, 0, 0, 50, 50, 0},
        {"queue bound", {50, 0, 0.0, 1, 10, 600000}, 30, 50, 50, 0, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Endpoint server, client;
        LossyRelay relay(c.settings);
        std::string error;
        ASSERT_TRUE(relay.open(server.port, error)) << error;
        for (int n = 0; n < c.datagrams; ++n) {
            client.sendTo(relay.port(), uint32_t(n));
            if (n % 10 == 9) { // the socket's buffer need not hold them all at once
                settle();
                relay.pump(0);
            }
        }
        settle();
        relay.pump(0);
        uint64_t first = 0, last = 0;
        size_t arrived = 0;
        for (uint64_t ms = 0; ms <= 100; ++ms) {
            relay.pump(ms);
            settle();
            const size_t got = server.receive().size();
            if (got && !arrived)
                first = ms;
            if (got)
                last = ms;
            arrived += got;
        }
        const int lost = c.datagrams - int(arrived) - int(relay.toServer().overflow);
        EXPECT_EQ(uint64_t(lost), relay.toServer().lost);
        EXPECT_GE(lost, c.lostAtLeast);
        EXPECT_LE(lost, c.lostAtMost);
        EXPECT_EQ(relay.toServer().overflow, c.overflow);
        EXPECT_EQ(relay.toServer().forwarded, arrived);
        if (arrived) {
            EXPECT_GE(first, c.firstMs);
            EXPECT_LE(last, c.lastMs);
        }
        EXPECT_EQ(relay.held(), 0u);
    }
}

TEST(LossyRelay, TheSameSeedLosesTheSameDatagrams) {
    const auto lostOf = [](uint32_t seed) {
        Endpoint server, client;
        LossyRelay relay({5, 0, 0.3, seed, 4096, 600000});
        std::string error;
        EXPECT_TRUE(relay.open(server.port, error)) << error;
        for (uint32_t n = 0; n < 40; ++n) {
            client.sendTo(relay.port(), n);
            settle();
            relay.pump(0); // one at a time: the order of the draws is the order sent
        }
        relay.pump(10);
        settle();
        return server.receive();
    };
    EXPECT_EQ(lostOf(3), lostOf(3));
    EXPECT_NE(lostOf(3), lostOf(4));
}

TEST(LossyRelay, AnswersGoBackToTheClientAndTheLifetimeEndsIt) {
    Endpoint server, client;
    LossyRelay relay({10, 0, 0.0, 1, 4096, 1000});
    std::string error;
    ASSERT_TRUE(relay.open(server.port, error)) << error;
    client.sendTo(relay.port(), 1);
    settle();
    ASSERT_TRUE(relay.pump(0));
    ASSERT_TRUE(relay.pump(10));
    settle();
    uint16_t relayPort = 0;
    ASSERT_EQ(server.receive(&relayPort), std::vector<uint32_t>{1});
    server.sendTo(relayPort, 2);
    settle();
    ASSERT_TRUE(relay.pump(20));
    ASSERT_TRUE(relay.pump(30));
    settle();
    uint16_t from = 0;
    EXPECT_EQ(client.receive(&from), std::vector<uint32_t>{2});
    EXPECT_EQ(from, relay.port());
    EXPECT_EQ(relay.toClient().forwarded, 1u);

    client.sendTo(relay.port(), 3);
    settle();
    ASSERT_TRUE(relay.pump(995));
    EXPECT_FALSE(relay.pump(1000)) << "the lifetime is over";
    EXPECT_FALSE(relay.pump(1010));
    settle();
    EXPECT_TRUE(server.receive().empty()) << "what was held is dropped";
}

} // namespace
