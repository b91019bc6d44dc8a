// SPDX-License-Identifier: MIT
// discoveryLoopback_test.cpp -- the responder and the probe on 127.0.0.1 (never a broadcast):
// an answer is found, one entry per server, floods and junk are bounded and counted
#include "net/discovery.h"
#include "net/enetLibrary.h"
#include "net/udpSocket.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs a responder and a probe against each other, or against a socket driven by hand, over real
// UDP on the loopback address. No test starts a thread: it sends first, then drives the responder
// through answer() and the probe through servers(), with waitUntil repeating the calls until a
// list or a drop counter reaches the expected state. Sockets open on port 0 and are then asked
// which port they got, so no test depends on a fixed number being free.
constexpr uint32_t kLoopback = 0x7f000001; // 127.0.0.1
constexpr uint64_t kPatienceMs = 20000;    // generous: the machine may be busy

// Runs step until done() or the patience runs out, yielding between two tries.
bool waitUntil(
    const std::function<bool()>& done, const std::function<void()>& step = [] {}) {
    const uint64_t until = monotonicMs() + kPatienceMs;
    // done() is asked before the first step and again after each one, so a condition that already
    // holds costs no step. Several callers receive or assign inside done() itself, so it must bear
    // being called many times.
    while (!done()) {
        if (monotonicMs() > until)
            return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The port is only a value carried in the answer; no socket here is opened on 26277. The probe has
// to report this number and not the port the responder answered from.
DiscoveredServer self() {
    DiscoveredServer s;
    s.port = 26277;
    s.name = "Loopback";
    s.match = "Free for all, 10 kills";
    s.players = 2;
    s.maxPlayers = 8;
    return s;
}

// A plain socket on 127.0.0.1 that plays a server or a client by hand.
struct RawSocket {
    int fd = -1;
    RawSocket() {
        std::string error;
        fd = openUdpSocket(kLoopback, 0, false, error);
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and gtest does
        // not allow that in a constructor.
        EXPECT_GE(fd, 0) << error;
    }
    ~RawSocket() { closeUdpSocket(fd); }
    bool sendTo(uint16_t port, const std::vector<uint8_t>& bytes) const {
        return sendUdp(fd, UdpEndpoint{kLoopback, port}, bytes);
    }
    int receiveAll() const { // datagrams waiting now
        int count = 0;
        uint8_t buffer[256];
        UdpEndpoint from;
        // A result of 0 counts as well, as an empty datagram is still a datagram; only a negative
        // result ends the loop. The contents are thrown away, and what was counted is gone from
        // the socket.
        while (receiveUdp(fd, buffer, sizeof buffer, from) >= 0)
            ++count;
        return count;
    }
};

TEST(DiscoveryLoopback, ProbeFindsTheResponder) {
    DiscoveryResponder responder;
    std::string error;
    ASSERT_TRUE(responder.open("127.0.0.1", 0, error)) << error;
    ASSERT_NE(responder.port(), 0);
    DiscoveryProbe probe;
    ASSERT_TRUE(probe.send("127.0.0.1", responder.port(), error)) << error;
    std::vector<DiscoveredServer> found;
    // The list is assigned inside the condition, so after the wait found holds the very list that
    // passed.
    ASSERT_TRUE(waitUntil([&] { return !(found = probe.servers()).empty(); },
                          [&] { responder.answer(self()); }));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].address, "127.0.0.1");
    EXPECT_EQ(found[0].port, 26277);
    EXPECT_EQ(found[0].name, "Loopback");
    EXPECT_EQ(found[0].match, "Free for all, 10 kills");
    EXPECT_EQ(found[0].players, 2);
    EXPECT_EQ(found[0].maxPlayers, 8);

    // Asked again, the same server stays one entry with its newest answer.
    DiscoveredServer later = self();
    // Five players instead of two is the mark by which the newer answer is told from the older
    // one.
    later.players = 5;
    ASSERT_TRUE(probe.send("127.0.0.1", responder.port(), error)) << error;
    // at(0) relies on the first entry staying listed while the second answer is on its way; an
    // empty list would throw here.
    ASSERT_TRUE(waitUntil([&] { return (found = probe.servers()).at(0).players == 5; },
                          [&] { responder.answer(later); }));
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(responder.drops().total(), 0u);
    EXPECT_EQ(probe.drops().total(), 0u);
    probe.forget();
    EXPECT_TRUE(probe.servers().empty());
}

TEST(DiscoveryLoopback, ProbeRefusesWhatIsNoDottedAddress) {
    const struct {
        const char* address;
        uint16_t port;
    } cases[] = {
        {"localhost", 26278},  {"host.example", 26278},    {"256.0.0.1", 26278},
        {"127.0.0", 26278},    {"127.0.0.1:26278", 26278}, {"::1", 26278},
        {" 127.0.0.1", 26278}, {"127.0.0.1", 0},
    };
    // A fresh probe and error for each case, so a message left by one refusal cannot pass for the
    // next. The last case has a good address and fails on port 0 alone.
    for (const auto& c : cases) {
        DiscoveryProbe probe;
        std::string error;
        EXPECT_FALSE(probe.send(c.address, c.port, error)) << c.address;
        EXPECT_FALSE(error.empty()) << c.address;
    }
}

TEST(DiscoveryLoopback, ResponderDropsWhatIsNoQueryAndAnswersAFloodBoundedly) {
    DiscoveryResponder responder;
    std::string error;
    ASSERT_TRUE(responder.open("127.0.0.1", 0, error)) << error;
    RawSocket asker;
    // One datagram for each reason checked below: no bytes, three bytes, 2000 bytes, and an answer
    // where a query belongs.
    const std::vector<std::vector<uint8_t>> junk = {
        {}, {1, 2, 3}, std::vector<uint8_t>(2000, 0), encodeDiscoveryAnswer(self())};
    for (const auto& bytes : junk)
        ASSERT_TRUE(asker.sendTo(responder.port(), bytes));
    ASSERT_TRUE(waitUntil([&] { return responder.drops().total() == junk.size(); },
                          [&] { responder.answer(self()); }));
    EXPECT_EQ(responder.drops().of(DropKind::Empty), 1u);
    EXPECT_EQ(responder.drops().of(DropKind::Truncated), 1u);
    EXPECT_EQ(responder.drops().of(DropKind::Oversized), 1u);
    EXPECT_EQ(responder.drops().of(DropKind::UnknownKind), 1u);
    EXPECT_EQ(responder.answered(), 0u);
    EXPECT_EQ(asker.receiveAll(), 0);

    // Forty queries at once: no call answers more than its bound; the rest are counted.
    const int queries = 40;
    for (int n = 0; n < queries; ++n)
        ASSERT_TRUE(asker.sendTo(responder.port(), encodeDiscoveryQuery()));
    // Starts at 0 because the junk above was given no answer. It then holds the count after the
    // latest call, so the difference below is what that one call sent.
    uint64_t before = 0;
    bool bounded = true;
    // Every query must end up answered or counted as Flood: if 10 were answered, the wait would
    // end once 30 were counted.
    ASSERT_TRUE(waitUntil(
        [&] { return responder.answered() + responder.drops().of(DropKind::Flood) == queries; },
        [&] {
            responder.answer(self());
            bounded = bounded && responder.answered() - before <=
                                     uint64_t(DiscoveryResponder::kMaxAnswersPerCall);
            before = responder.answered();
        }));
    EXPECT_TRUE(bounded);
    int heard = 0;
    // receiveAll empties the socket, so the counts are added up over the tries. The wait ends at
    // or above the number sent, and the exact comparison after it catches a surplus.
    ASSERT_TRUE(waitUntil([&] { return (heard += asker.receiveAll()) >= int(before); }));
    EXPECT_EQ(heard, int(responder.answered()));
}

TEST(DiscoveryLoopback, ProbeDropsJunkAndKeepsAtMostItsBound) {
    // A server by hand: it hears the probe's query and so learns where the probe listens.
    RawSocket server;
    DiscoveryProbe probe;
    std::string error;
    ASSERT_TRUE(probe.send("127.0.0.1", boundUdpPort(server.fd), error)) << error;
    UdpEndpoint probeEnd;
    uint8_t buffer[256];
    long size = -1;
    // Receiving also fills probeEnd with the sender's address and port, which the replies by hand
    // need.
    ASSERT_TRUE(waitUntil(
        [&] { return (size = receiveUdp(server.fd, buffer, sizeof buffer, probeEnd)) >= 0; }));
    EXPECT_TRUE(isDiscoveryQuery(buffer, size_t(size)));

    // One byte less than the match length announces: 22 characters promised, 21 there.
    std::vector<uint8_t> cutAnswer = encodeDiscoveryAnswer(self());
    cutAnswer.pop_back();
    const std::vector<std::vector<uint8_t>> junk = {
        {}, cutAnswer, std::vector<uint8_t>(1500, 0x41), encodeDiscoveryQuery()};
    for (const auto& bytes : junk)
        ASSERT_TRUE(server.sendTo(probeEnd.port, bytes));
    // servers() is called for its effect of taking in what has arrived; its list is not needed
    // until the checks below.
    ASSERT_TRUE(waitUntil([&] {
        probe.servers();
        return probe.drops().total() == junk.size();
    }));
    EXPECT_EQ(probe.drops().of(DropKind::Empty), 1u);
    EXPECT_EQ(probe.drops().of(DropKind::Truncated), 1u);
    EXPECT_EQ(probe.drops().of(DropKind::Oversized), 2u) << "the long one and the query";
    EXPECT_TRUE(probe.servers().empty());

    // Forty servers (game ports) answering from one address: the list holds its bound, first
    // heard first, and the rest are counted.
    const int servers = int(kMaxDiscoveredServers) + 8;
    for (int n = 0; n < servers; ++n) {
        DiscoveredServer one = self();
        // Address, name and match are the same for all of them; the differing game port alone
        // makes each a separate server.
        one.port = uint16_t(30000 + n);
        ASSERT_TRUE(server.sendTo(probeEnd.port, encodeDiscoveryAnswer(one)));
    }
    std::vector<DiscoveredServer> found;
    ASSERT_TRUE(waitUntil([&] {
        found = probe.servers();
        return probe.drops().of(DropKind::Flood) == uint64_t(servers) - kMaxDiscoveredServers;
    }));
    ASSERT_EQ(found.size(), kMaxDiscoveredServers);
    for (size_t n = 0; n < found.size(); ++n)
        EXPECT_EQ(found[n].port, 30000 + n);
}

// A failed open must leave the responder closed and still usable for another open() or an
// answer().
TEST(DiscoveryLoopback, APortTakenIsAnError) {
    DiscoveryResponder first, second;
    std::string error;
    ASSERT_TRUE(first.open("127.0.0.1", 0, error)) << error;
    EXPECT_FALSE(second.open("127.0.0.1", first.port(), error));
    EXPECT_NE(error.find("discovery"), std::string::npos) << error;
    EXPECT_FALSE(second.isOpen());
    EXPECT_FALSE(second.open("localhost", 0, error)) << "only dotted addresses";
    second.answer(self()); // not open: nothing, no fault
}

} // namespace
