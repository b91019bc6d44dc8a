// SPDX-License-Identifier: MIT
// loopback_test.cpp -- the transport over ENet on 127.0.0.1: a server and real clients shake
// hands, exchange inputs, snapshots and events; refusals come with their reason; the player limit
// and the connect limit hold; a silent client is dropped; a thousand joins and leaves in a row
// leave the memory where it was
#include "net/NetClient.h"
#include "net/NetServer.h"
#include "net/enetLibrary.h"

#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kPatienceMs = 20000; // generous: the machine may be busy

// Serves the server and every client, 1 ms at a time, until done() or the patience runs out.
bool serveUntil(NetServer& server, const std::vector<NetClient*>& clients,
                const std::function<bool()>& done) {
    const uint64_t until = monotonicMs() + kPatienceMs;
    while (!done()) {
        if (monotonicMs() > until)
            return false;
        server.service(1);
        for (NetClient* client : clients)
            client->service(0);
    }
    return true;
}

NetServerConfig loopbackServer(size_t players) {
    NetServerConfig config;
    config.address = "127.0.0.1";
    config.port = 0; // whatever is free
    config.protocol.playerLimit = players;
    config.protocol.serverName = "Loopback";
    return config;
}

NetClientConfig clientOf(const NetServer& server, const char* name) {
    NetClientConfig config;
    config.host = "127.0.0.1";
    config.port = server.port();
    config.name = name;
    return config;
}

// The notices a client has gathered so far, kept across calls.
struct Seen {
    std::vector<ClientNotice> notices;
    void take(NetClient& client) {
        for (ClientNotice& notice : client.protocol().takeNotices())
            notices.push_back(std::move(notice));
    }
    const ClientNotice* last(ClientNotice::Kind kind) const {
        for (auto notice = notices.rbegin(); notice != notices.rend(); ++notice)
            if (notice->kind == kind)
                return &*notice;
        return nullptr;
    }
};

Snapshot worldAt(uint32_t tick, const std::vector<uint32_t>& inputsSeen) {
    Snapshot s;
    s.serverTick = tick;
    for (uint16_t id = 0; id < inputsSeen.size(); ++id) {
        CraftSample craft;
        craft.id = id;
        craft.team = id;
        craft.position = {float(inputsSeen[id]) * 0.25f, float(tick) * 0.01f, -3};
        craft.orientation = {0, 0, 0.6f, 0.8f};
        craft.shield = 100;
        craft.energy = 100;
        s.crafts.push_back(quantiseCraft(craft));
    }
    return s;
}

TEST(Loopback, TwoClientsJoinAndExchangeInputsSnapshotsAndEvents) {
    NetServer server;
    std::string error;
    ASSERT_TRUE(server.open(loopbackServer(4), error)) << error;
    ASSERT_NE(server.port(), 0);
    NetClient a, b;
    ASSERT_TRUE(a.connect(clientOf(server, "Alpha"), error)) << error;
    ASSERT_TRUE(b.connect(clientOf(server, "Bravo"), error)) << error;
    std::vector<std::string> joined;
    ASSERT_TRUE(serveUntil(server, {&a, &b}, [&] {
        for (const ServerNotice& notice : server.protocol().takeNotices())
            if (notice.kind == ServerNotice::Kind::Joined)
                joined.push_back(notice.name);
        return a.protocol().state() == ClientState::Joined &&
               b.protocol().state() == ClientState::Joined && joined.size() == 2;
    }));
    EXPECT_EQ(a.protocol().accept().serverName, "Loopback");
    EXPECT_NE(a.protocol().accept().player, b.protocol().accept().player);

    // Each client sends a tick of input per round; the server answers with the world, whose
    // crafts move by the inputs it has taken.
    std::vector<uint32_t> taken(4, 0);
    Seen seenA, seenB;
    uint32_t tick = 0, serverTick = 0;
    const uint32_t lastTick = 30;
    ASSERT_TRUE(serveUntil(server, {&a, &b}, [&] {
        if (tick < lastTick) {
            ++tick;
            InputFrame frame;
            frame.tick = tick;
            frame.throttle = int8_t(tick % 10);
            a.protocol().sendInput(frame);
            b.protocol().sendInput(frame);
        }
        for (const ServerNotice& notice : server.protocol().takeNotices())
            if (notice.kind == ServerNotice::Kind::Input) {
                EXPECT_EQ(notice.input.tick, taken[notice.player] + 1) << "in order, none lost";
                taken[notice.player] = notice.input.tick;
            }
        ++serverTick;
        for (uint8_t player = 0; player < 4; ++player)
            if (server.protocol().hasPlayer(player)) {
                Snapshot world = worldAt(serverTick, taken);
                world.ownCraft = player; // craft i is player i's
                server.protocol().sendSnapshot(player, world);
            }
        seenA.take(a);
        seenB.take(b);
        const ClientNotice* newestA = seenA.last(ClientNotice::Kind::Snapshot);
        const ClientNotice* newestB = seenB.last(ClientNotice::Kind::Snapshot);
        return newestA && newestB && newestA->snapshot.inputTick == lastTick &&
               newestB->snapshot.inputTick == lastTick;
    }));
    const Snapshot& latest = seenA.last(ClientNotice::Kind::Snapshot)->snapshot;
    std::vector<CraftState> expected = worldAt(latest.serverTick, taken).crafts;
    for (CraftState& craft : expected)
        if (craft.id != a.protocol().accept().player) {
            craft.shield = 0; // only the player's own craft's reserves are sent
            craft.energy = 0;
        }
    EXPECT_EQ(latest.ownCraft, a.protocol().accept().player);
    EXPECT_EQ(latest.crafts, expected);
    EXPECT_EQ(a.protocol().drops().total(), 0u);
    EXPECT_EQ(server.protocol().drops().total(), 0u);

    GameEvent death;
    death.kind = GameEventKind::Death;
    death.tick = serverTick;
    death.craft = 1;
    death.killer = 0;
    server.protocol().broadcastEvent(death);
    ASSERT_TRUE(serveUntil(server, {&a, &b}, [&] {
        seenA.take(a);
        seenB.take(b);
        return seenA.last(ClientNotice::Kind::Event) && seenB.last(ClientNotice::Kind::Event);
    }));
    EXPECT_TRUE(seenA.last(ClientNotice::Kind::Event)->event == death);
    EXPECT_GT(server.traffic().bytesSent, 0u);

    a.leave();
    ASSERT_TRUE(serveUntil(server, {&a, &b},
                           [&] { return !a.connected() && server.protocol().players() == 1; }));
    EXPECT_EQ(a.protocol().state(), ClientState::Lost);
    EXPECT_EQ(a.protocol().refuseReason(), RefuseReason::None);
}

// Connects one client and serves until the server has answered it, one way or the other.
ClientState answerTo(NetServer& server, NetClient& client, NetClientConfig config) {
    std::string error;
    EXPECT_TRUE(client.connect(config, error)) << error;
    EXPECT_TRUE(serveUntil(server, {&client}, [&] {
        const ClientState state = client.protocol().state();
        return state == ClientState::Joined || state == ClientState::Refused ||
               state == ClientState::Lost;
    }));
    return client.protocol().state();
}

TEST(Loopback, AWrongVersionIsRefusedWithItsReason) {
    NetServer server;
    std::string error;
    ASSERT_TRUE(server.open(loopbackServer(4), error)) << error;
    NetClient client;
    NetClientConfig config = clientOf(server, "Oldtimer");
    config.version = kProtocolVersion + 1;
    EXPECT_EQ(answerTo(server, client, config), ClientState::Refused);
    EXPECT_EQ(client.protocol().refuseReason(), RefuseReason::WrongVersion);
    const std::vector<ClientNotice> notices = client.protocol().takeNotices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.front().refuse.serverVersion, kProtocolVersion);
    EXPECT_EQ(server.protocol().drops().of(DropKind::WrongVersion), 1u);
    EXPECT_EQ(server.protocol().players(), 0u);
}

TEST(Loopback, ThePlayerLimitAndTheConnectLimitHold) {
    NetServerConfig config = loopbackServer(2);
    config.protocol.connects.burst = 4;
    config.protocol.connects.refillMs = 60000;
    NetServer server;
    std::string error;
    ASSERT_TRUE(server.open(config, error)) << error;
    NetClient first, second, third, fourth, fifth;
    EXPECT_EQ(answerTo(server, first, clientOf(server, "One")), ClientState::Joined);
    EXPECT_EQ(answerTo(server, second, clientOf(server, "Two")), ClientState::Joined);
    EXPECT_EQ(answerTo(server, third, clientOf(server, "Three")), ClientState::Refused);
    EXPECT_EQ(third.protocol().refuseReason(), RefuseReason::ServerFull);
    EXPECT_EQ(server.protocol().players(), 2u);
    // The fourth connect of the burst is the last one allowed from 127.0.0.1 for a minute.
    EXPECT_EQ(answerTo(server, fourth, clientOf(server, "Four")), ClientState::Refused);
    EXPECT_EQ(fourth.protocol().refuseReason(), RefuseReason::ServerFull);
    EXPECT_EQ(answerTo(server, fifth, clientOf(server, "Five")), ClientState::Refused);
    EXPECT_EQ(fifth.protocol().refuseReason(), RefuseReason::RateLimited);
    EXPECT_EQ(server.protocol().drops().of(DropKind::ServerFull), 2u);
    EXPECT_EQ(server.protocol().drops().of(DropKind::RateLimited), 1u);
}

TEST(Loopback, AClientThatStopsAnsweringIsGoneWithinItsTimeout) {
    NetServerConfig config = loopbackServer(2);
    config.timeoutMinMs = 300;
    config.timeoutMaxMs = 800;
    NetServer server;
    std::string error;
    ASSERT_TRUE(server.open(config, error)) << error;
    auto silent = std::make_unique<NetClient>();
    ASSERT_EQ(answerTo(server, *silent, clientOf(server, "Mute")), ClientState::Joined);
    server.protocol().takeNotices();
    // From now on the client is never served again: it neither acknowledges nor answers pings.
    bool left = false;
    const uint64_t start = monotonicMs();
    ASSERT_TRUE(serveUntil(server, {}, [&] {
        server.protocol().sendSnapshot(0, worldAt(1, {0}));
        for (const ServerNotice& notice : server.protocol().takeNotices())
            left = left || notice.kind == ServerNotice::Kind::Left;
        return left;
    }));
    EXPECT_GE(monotonicMs() - start, 300u); // not before the shortest timeout
    EXPECT_EQ(server.protocol().players(), 0u);
}

TEST(Loopback, AServerThatStopsOrWasNeverThereEndsTheClientsSession) {
    auto server = std::make_unique<NetServer>();
    std::string error;
    ASSERT_TRUE(server->open(loopbackServer(2), error)) << error;
    const uint16_t port = server->port();
    NetClient client;
    ASSERT_EQ(answerTo(*server, client, clientOf(*server, "Stay")), ClientState::Joined);
    server.reset();
    const uint64_t until = monotonicMs() + kPatienceMs;
    while (client.connected() && monotonicMs() < until)
        client.service(1);
    EXPECT_EQ(client.protocol().state(), ClientState::Lost);
    EXPECT_EQ(client.protocol().refuseReason(), RefuseReason::ServerClosing);

    // Nobody listens on that port now: the connect attempts run out.
    NetClientConfig nowhere;
    nowhere.host = "127.0.0.1";
    nowhere.port = port;
    nowhere.name = "Lonely";
    nowhere.timeoutMinMs = 200;
    nowhere.timeoutMaxMs = 500;
    NetClient lonely;
    ASSERT_TRUE(lonely.connect(nowhere, error)) << error;
    const uint64_t giveUp = monotonicMs() + kPatienceMs;
    while (lonely.connected() && monotonicMs() < giveUp)
        lonely.service(1);
    EXPECT_EQ(lonely.protocol().state(), ClientState::Lost);
    EXPECT_EQ(lonely.protocol().refuseReason(), RefuseReason::None);
}

TEST(Loopback, AHostNameThatDoesNotResolveIsSaidAtOnce) {
    NetClientConfig config;
    config.host = "no-such-host.invalid";
    config.port = kDefaultPort;
    config.name = "Lost";
    NetClient client;
    std::string error;
    EXPECT_FALSE(client.connect(config, error));
    EXPECT_EQ(error, "unknown host no-such-host.invalid");
    EXPECT_EQ(client.protocol().state(), ClientState::Lost);
}

// Bytes the C library's allocator hands out now, or 0 under the address sanitizer, whose own
// allocator this does not see (the sanitizer's leak check covers that build).
size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 0;
#else
    return mallinfo2().uordblks;
#endif
#else
    return mallinfo2().uordblks;
#endif
}

TEST(Loopback, AThousandJoinsAndLeavesInARowLeaveMemoryFlat) {
    NetServerConfig config = loopbackServer(8);
    config.protocol.connects.burst = 100000; // one address connecting on purpose
    NetServer server;
    std::string error;
    ASSERT_TRUE(server.open(config, error)) << error;
    const auto joinAndLeave = [&](int round) {
        NetClient client;
        const std::string name = "Pilot " + std::to_string(round % 1000);
        ASSERT_EQ(answerTo(server, client, clientOf(server, name.c_str())), ClientState::Joined);
        client.leave();
        ASSERT_TRUE(serveUntil(server, {&client}, [&] {
            server.protocol().takeNotices();
            return server.protocol().connections() == 0 && !client.connected();
        }));
        ASSERT_EQ(client.protocol().state(), ClientState::Lost);
    };
    for (int round = 0; round < 50; ++round) // every pool and table at its working size
        joinAndLeave(round);
    const size_t enetBefore = enetLiveBytes();
    const size_t heapBefore = heapInUse();
    for (int round = 50; round < 1000; ++round)
        joinAndLeave(round);
    server.protocol().takeNotices();
    EXPECT_EQ(enetLiveBytes(), enetBefore);
    // An allowance for the allocator's own bookkeeping (on this machine the heap comes back to
    // the byte); a leak of 17 bytes a join would pass it over 950 joins, a player's snapshot
    // history or an ENet peer would be megabytes.
    EXPECT_LT(heapInUse(), heapBefore + 16 * 1024) << "before: " << heapBefore;
    EXPECT_EQ(server.protocol().players(), 0u);
    EXPECT_EQ(server.protocol().drops().total(), 0u);
}

} // namespace
