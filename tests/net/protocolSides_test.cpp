// SPDX-License-Identifier: MIT
// protocolSides_test.cpp -- the server's and the client's halves of the protocol wired to each
// other without a network: the handshake, inputs once each in order, snapshots as deltas against
// what the client acknowledged, and every packet that must be dropped, counted by its kind
#include "net/AckRoundTrip.h"
#include "net/ClientProtocol.h"
#include "net/ServerProtocol.h"
#include "net/protocol.h"
#include "net/snapshotCodec.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The ProtocolSides tests build a ServerProtocol, a Hub around it and one or more Wires, then move
// messages through pump() or by hand. Bytes leave one side through takeOutgoing() and enter the
// other through received(); what came of them is read from takeNotices(), the client's state and
// the drop counts. Taking notices or messages empties their queue, so a test that counts notices
// first drains what the handshake left behind. Times and server steps are passed in as plain
// numbers, so no test waits on a clock. AckRoundTrip, DropCounts and ConnectLimiter also have
// tests of their own, without a server or a client.
constexpr uint32_t kAddress = 0x0100007f; // 127.0.0.1 as ENet holds it

// Clients wired to one server through direct calls. pump() carries what every side queued, once
// each way; a closing ends the connection on both sides, as ENet's disconnect would.
class Hub {
  public:
    // Keeps a reference, so the server must be declared before the hub and outlive it.
    explicit Hub(ServerProtocol& server) : server(server) {}

    void pump();
    void deliverServerSide();

    ServerProtocol& server;
    // Not owned: a Wire adds itself when built and removes itself when destroyed. The order is
    // that of construction, and pump() delivers the clients' messages in that order.
    std::vector<class Wire*> wires;
};

class Wire {
  public:
    // Registers with the hub, then reports the connection to the server and to the client. The
    // client's request is queued at once but stays with the client until a pump. The hub keeps
    // this object's address, so a Wire has to stay where it was built. nowMs feeds the server's
    // connect allowance and the handshake's deadline.
    Wire(Hub& hub, ConnectionId id, const std::string& name, uint32_t address = kAddress,
         uint64_t nowMs = 0)
        : hub_(hub), client(name), id(id) {
        hub_.wires.push_back(this);
        hub_.server.connected(id, address, nowMs);
        client.connected();
    }
    // The hub must still be alive here, which holds when wires are locals declared after it. The
    // constructor's push_back guarantees that find succeeds; erasing end() would be undefined. The
    // server is not told that the connection is gone.
    ~Wire() { hub_.wires.erase(std::find(hub_.wires.begin(), hub_.wires.end(), this)); }

    // Moves the messages of every wire on the hub, not just this one's.
    void pump() { hub_.pump(); }
    void deliverServerSide() { hub_.deliverServerSide(); }
    std::vector<ClientNotice> notices() { return client.takeNotices(); }

  private:
    Hub& hub_;

  public:
    ClientProtocol client;
    ConnectionId id;
    // Set once the server's closing has been delivered. From then on the hub discards what either
    // side still queues for this connection.
    bool closed = false;
};

// Clients go first, so the server's answers travel back in the same call and one pump completes a
// handshake. Whatever a client queues in reply to those answers waits for the next pump. A closed
// wire's queue is still emptied, but its messages go nowhere.
void Hub::pump() {
    for (Wire* wire : wires)
        for (const ClientProtocol::Message& message : wire->client.takeOutgoing())
            if (!wire->closed)
                server.received(wire->id, message.channel, message.bytes.data(),
                                message.bytes.size());
    deliverServerSide();
}

void Hub::deliverServerSide() {
    // Gives null for an id without an open wire, and the loops below then skip that message or
    // closing.
    const auto wireOf = [this](ConnectionId id) -> Wire* {
        for (Wire* wire : wires)
            if (wire->id == id && !wire->closed)
                return wire;
        return nullptr;
    };
    // Messages go before closings: a refusal is queued together with the closing of its
    // connection, and once the wire is marked closed wireOf would no longer find it.
    for (const Outgoing& message : server.takeOutgoing())
        if (Wire* wire = wireOf(message.connection))
            wire->client.received(message.channel, message.bytes.data(), message.bytes.size());
    for (const Closing& closing : server.takeClosings())
        if (Wire* wire = wireOf(closing.connection)) {
            wire->closed = true;
            // The reason travels as a plain 32-bit number, the form in which ENet carries data
            // with a disconnect.
            wire->client.disconnected(uint32_t(closing.reason));
            // Tells the server that the connection has ended, as ENet's own event would after a
            // disconnect it asked for.
            server.disconnected(wire->id);
        }
}

// Fields not set here, the connect allowance among them, keep the defaults of ServerSettings.
ServerSettings settings(size_t players = 4) {
    ServerSettings s;
    s.playerLimit = players;
    s.serverName = "Test Rock";
    return s;
}

// Derives the controls from the tick, so that a frame rebuilt from the wrong tick compares
// unequal: frame(4) has throttle 4 and turn 400, frame(5) has 5 and 500.
InputFrame frame(uint32_t tick) {
    InputFrame f;
    f.tick = tick;
    f.throttle = int8_t(tick % 11);
    f.turnHorizontal = int16_t(tick * 100);
    return f;
}

// A world of one craft, told apart by its x. The sequence is left unset because sendSnapshot
// numbers what it sends; a test that encodes a snapshot itself has to set it.
Snapshot state(uint32_t tick, float x) {
    Snapshot s;
    s.serverTick = tick;
    CraftSample sample;
    sample.id = 3;
    sample.position = {x, 0, 0};
    s.crafts.push_back(quantiseCraft(sample));
    return s;
}

// Keeps the order of arrival and passes over notices of other kinds, so a test can compare the
// ticks as a plain list.
std::vector<uint32_t> inputTicks(const std::vector<ServerNotice>& notices) {
    std::vector<uint32_t> ticks;
    for (const ServerNotice& notice : notices)
        if (notice.kind == ServerNotice::Kind::Input)
            ticks.push_back(notice.input.tick);
    return ticks;
}

TEST(ProtocolSides, AClientJoinsWithItsNameAndTheServersAnswer) {
    ServerProtocol server(settings());
    Hub hub(server);
    // Has to come before the pump, because the accept carries the server's tick at the moment it
    // is sent.
    server.setServerTick(777);
    Wire wire(hub, 1, "Nova");
    wire.pump();
    ASSERT_EQ(wire.client.state(), ClientState::Joined);
    // Players are numbered from 0, apart from the connection's id, which is 1 here.
    EXPECT_EQ(wire.client.accept().player, 0);
    EXPECT_EQ(wire.client.accept().serverTick, 777u);
    EXPECT_EQ(wire.client.accept().serverName, "Test Rock");
    const std::vector<ServerNotice> notices = server.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, ServerNotice::Kind::Joined);
    EXPECT_EQ(notices[0].name, "Nova");
    EXPECT_EQ(server.players(), 1u);
    EXPECT_EQ(server.drops().total(), 0u);
}

TEST(ProtocolSides, InputsArriveOnceEachInOrderThroughLossAndRepeats) {
    ServerProtocol server(settings());
    Hub hub(server);
    Wire wire(hub, 1, "Nova");
    wire.pump();
    // Removes the Joined notice, so that notices[3] below is the input of tick 4.
    server.takeNotices();

    // The messages are kept as bytes instead of pumped, so the test can choose which arrive and in
    // what order. Index 0 holds tick 1's message.
    std::vector<std::vector<uint8_t>> sent;
    for (uint32_t tick = 1; tick <= 6; ++tick) {
        ASSERT_TRUE(wire.client.sendInput(frame(tick)));
        sent.push_back(wire.client.takeOutgoing().at(0).bytes);
    }
    // Ticks 1 and 2 arrive, 3 and 4 are lost, 6 arrives before 5.
    for (const size_t index : {0, 1, 5, 4})
        server.received(1, kChannelState, sent[index].data(), sent[index].size());
    const std::vector<ServerNotice> notices = server.takeNotices();
    EXPECT_EQ(inputTicks(notices), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(notices[3].input, frame(4)); // a lost tick comes back whole from the repeats
    EXPECT_EQ(server.drops().of(DropKind::OutOfOrder), 1u); // tick 5's message, after 6's

    // Tick 6's message is the newest the server has taken, so the same bytes again count as
    // Replayed, while the older message of tick 5 counted as OutOfOrder. Neither hands the game a
    // tick twice.
    server.received(1, kChannelState, sent[5].data(), sent[5].size());
    EXPECT_EQ(server.drops().of(DropKind::Replayed), 1u);
    EXPECT_TRUE(inputTicks(server.takeNotices()).empty());
}

// A client that sends every other step keeps the steps between as repeats: every tick arrives,
// with half the messages.
TEST(ProtocolSides, InputsKeptBetweenMessagesArriveWithTheNext) {
    ServerProtocol server(settings());
    Hub hub(server);
    Wire wire(hub, 1, "Nova");
    wire.pump();
    server.takeNotices();
    size_t messages = 0;
    for (uint32_t tick = 1; tick <= 8; ++tick) {
        // The second argument says whether a message goes out now. On odd ticks the frame is kept
        // and nothing is queued, though the call still succeeds; tick 2's message then carries
        // ticks 1 and 2.
        ASSERT_TRUE(wire.client.sendInput(frame(tick), tick % 2 == 0));
        const std::vector<ClientProtocol::Message> out = wire.client.takeOutgoing();
        messages += out.size();
        for (const ClientProtocol::Message& message : out)
            server.received(1, message.channel, message.bytes.data(), message.bytes.size());
    }
    EXPECT_EQ(messages, 4u);
    const std::vector<ServerNotice> notices = server.takeNotices();
    EXPECT_EQ(inputTicks(notices), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(notices[4].input, frame(5));
    EXPECT_EQ(server.drops().total(), 0u);
}

TEST(ProtocolSides, SnapshotsGoAsDeltasAgainstWhatTheClientAcknowledged) {
    ServerProtocol server(settings());
    Hub hub(server);
    Wire wire(hub, 1, "Nova");
    wire.pump();
    wire.notices();

    // Sends one snapshot, reads from its bytes which snapshot it was encoded against, and hands it
    // to the client. The checks inside are EXPECT because gtest's ASSERT needs a function that
    // returns void.
    const auto sendAndBaseline = [&](const Snapshot& s) {
        EXPECT_TRUE(server.sendSnapshot(0, s));
        std::vector<Outgoing> out = server.takeOutgoing();
        // Starts at a value that no check below expects, so a baseline left unwritten cannot pass
        // for a real one.
        uint32_t baseline = 99;
        EXPECT_TRUE(snapshotBaseline(out.at(0).bytes.data(), out.at(0).bytes.size(), baseline));
        wire.client.received(out[0].channel, out[0].bytes.data(), out[0].bytes.size());
        return baseline;
    };
    EXPECT_EQ(sendAndBaseline(state(60, 1)), 0u); // nothing acknowledged yet: whole
    // Acknowledgements travel inside inputs: until the client sends one, the server has no
    // baseline to encode against.
    ASSERT_TRUE(wire.client.sendInput(frame(1)));
    wire.pump(); // the input acknowledges snapshot 1
    EXPECT_EQ(sendAndBaseline(state(63, 2)), 1u);

    // Snapshot 3 is lost on the way; 4 still decodes against 1, which the client holds.
    ASSERT_TRUE(server.sendSnapshot(0, state(66, 3)));
    // Throws the bytes away after the server has numbered them, which is why the next snapshot is
    // number 4. The client also holds 2 by now, but has sent no input since, so the baseline stays
    // at 1.
    server.takeOutgoing();
    EXPECT_EQ(sendAndBaseline(state(69, 4)), 1u);

    const std::vector<ClientNotice> notices = wire.notices();
    // Snapshots 1, 2 and 4. The gap left by 3 is not counted as a drop.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[2].snapshot.sequence, 4u);
    EXPECT_EQ(notices[2].snapshot.inputTick, 1u); // the server had applied the client's tick 1
    EXPECT_EQ(notices[2].snapshot.crafts, state(69, 4).crafts);
    EXPECT_EQ(wire.client.drops().total(), 0u);
}

// The round trip in the server's steps: from the step a snapshot went to the step of the first
// input that acknowledged it; a repeat of an acknowledgement already had measures nothing.
TEST(ProtocolSides, ThePlayersRoundTripIsCountedInTheServersSteps) {
    ServerProtocol server(settings());
    Hub hub(server);
    Wire wire(hub, 1, "Nova");
    wire.pump();
    wire.notices();
    EXPECT_EQ(server.roundTripSteps(0), 0u) << "nothing acknowledged yet";
    uint32_t tick = 0;
    // One exchange: the snapshot leaves at sentTick and the first input answering it arrives at
    // answeredTick. The ASSERTs are allowed because the lambda returns nothing, but a failure
    // leaves the lambda alone and not the test.
    const auto roundTrip = [&](uint32_t sentTick, uint32_t answeredTick) {
        server.setServerTick(sentTick);
        ASSERT_TRUE(server.sendSnapshot(0, state(sentTick, 1)));
        // Carries just the server's side, so that no acknowledgement goes back before the tick is
        // moved on.
        wire.deliverServerSide();
        server.setServerTick(answeredTick);
        ASSERT_TRUE(wire.client.sendInput(frame(++tick)));
        wire.pump();
        // Were this repeat measured, each exchange would add a trip of 11 steps beside the one of
        // 6. The newest nine would then hold five elevens and four sixes, and the median would be
        // 11.
        server.setServerTick(answeredTick + 5);
        ASSERT_TRUE(wire.client.sendInput(frame(++tick))); // the same acknowledgement again
        wire.pump();
        server.takeNotices();
    };
    for (uint32_t n = 0; n < 9; ++n)
        roundTrip(100 + 10 * n, 100 + 10 * n + 6);
    EXPECT_EQ(server.roundTripSteps(0), 6u);
    roundTrip(200, 230); // one held up in the network: the median leaves it out
    EXPECT_EQ(server.roundTripSteps(0), 6u);
    EXPECT_EQ(server.roundTripSteps(1), 0u) << "no such player";
}

TEST(AckRoundTrip, TheMedianOfTheNewestRoundTrips) {
    // In the last row the newest nine trips are four fives and five twelves, so the median is 12;
    // over all fourteen it would be 5.
    const struct Row {
        std::vector<uint32_t> trips;
        uint32_t steps;
    } rows[] = {
        {{}, 0},
        {{4}, 4},
        {{4, 9}, 9},                                           // of two, the upper
        {{3, 30, 4}, 4},                                       // one held up: left out
        {{5, 5, 5, 5, 5, 5, 5, 5, 5, 12, 12, 12, 12, 12}, 12}, // the newest nine count
    };
    for (const Row& row : rows) {
        // A new object for each row, since earlier trips would otherwise count towards the median.
        AckRoundTrip trip;
        for (uint32_t t : row.trips)
            trip.acknowledged(1000, 1000 + t);
        EXPECT_EQ(trip.steps(), row.steps) << row.trips.size() << " round trips";
    }
    AckRoundTrip trip;
    // The difference 40 - 50 would wrap to 4294967286 in uint32_t, so such a pair has to be
    // ignored rather than subtracted.
    trip.acknowledged(50, 40); // a tick the server never reached: nothing sent then
    EXPECT_EQ(trip.steps(), 0u);
}

TEST(ProtocolSides, StaleAndUnanchoredSnapshotsAreDroppedByKind) {
    ServerProtocol server(settings());
    Hub hub(server);
    Wire wire(hub, 1, "Nova");
    wire.pump();
    // With nothing acknowledged, each of the three goes out whole. Snapshot 2 can therefore be
    // read without 1, and what is dropped below is dropped for its order, not for a missing
    // baseline.
    std::vector<std::vector<uint8_t>> sent;
    for (uint32_t n = 1; n <= 3; ++n) {
        server.sendSnapshot(0, state(60 + n, float(n)));
        sent.push_back(server.takeOutgoing().at(0).bytes);
    }
    wire.client.received(kChannelState, sent[1].data(), sent[1].size()); // 2
    wire.client.received(kChannelState, sent[1].data(), sent[1].size()); // 2 again
    wire.client.received(kChannelState, sent[0].data(), sent[0].size()); // 1, late

    // Encoded by hand against snapshot 5, which this client never received; the server itself
    // encodes against what the client has acknowledged.
    Snapshot delta = state(70, 9);
    delta.sequence = 9;
    Snapshot unheld = state(65, 5);
    unheld.sequence = 5;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodeSnapshot(delta, &unheld, bytes));
    wire.client.received(kChannelState, bytes.data(), bytes.size());

    EXPECT_EQ(wire.client.drops().of(DropKind::Replayed), 1u);
    EXPECT_EQ(wire.client.drops().of(DropKind::OutOfOrder), 1u);
    EXPECT_EQ(wire.client.drops().of(DropKind::MissingBaseline), 1u);
    // Neither the late snapshot 1 nor the unreadable 9 moves the newest one, so 2 is still what
    // newer snapshots are measured against.
    EXPECT_EQ(wire.client.newestSnapshot(), 2u);
}

TEST(ProtocolSides, APlayerSeesTheShieldAndEnergyOfItsOwnCraftOnly) {
    ServerProtocol server(settings());
    Hub hub(server);
    Wire wire(hub, 1, "Nova");
    wire.pump();
    wire.notices();
    Snapshot world;
    world.serverTick = 5;
    world.ownCraft = 7;
    // Both crafts get the same shield and energy, so a difference in what the client sees comes
    // from whose craft it is.
    for (const uint16_t id : {3, 7}) {
        CraftSample craft;
        craft.id = id;
        craft.shield = 55;
        craft.energy = 66;
        world.crafts.push_back(quantiseCraft(craft));
    }
    ASSERT_TRUE(server.sendSnapshot(0, world));
    wire.deliverServerSide();
    const std::vector<ClientNotice> notices = wire.notices();
    ASSERT_EQ(notices.size(), 1u);
    const Snapshot& seen = notices[0].snapshot;
    ASSERT_EQ(seen.crafts.size(), 2u);
    EXPECT_EQ(shieldOf(seen.findCraft(7)->shield), 55);
    EXPECT_EQ(energyOf(seen.findCraft(7)->energy), 66);
    EXPECT_EQ(seen.findCraft(3)->shield, 0);
    EXPECT_EQ(seen.findCraft(3)->energy, 0);
    // The other craft keeps its place in the world; its shield and energy are what is blanked.
    EXPECT_EQ(seen.findCraft(3)->position, world.crafts[0].position);
}

// One way to be turned away: the reason the client is told, and the kind the server counts. The
// two need not match by name, as BadRequest is counted as Truncated.
struct Refusal {
    const char* what;
    RefuseReason reason;
    DropKind drop;
};

TEST(ProtocolSides, RefusalsTellTheClientWhyAndCountTheKind) {
    const Refusal cases[] = {
        {"another version", RefuseReason::WrongVersion, DropKind::WrongVersion},
        {"a bad name", RefuseReason::BadName, DropKind::BadName},
        {"server full", RefuseReason::ServerFull, DropKind::ServerFull},
        {"an unreadable request", RefuseReason::BadRequest, DropKind::Truncated},
        {"no request in time", RefuseReason::HandshakeTimeout, DropKind::HandshakeTimeout},
    };
    for (const Refusal& c : cases) {
        // One place per server, and the first client takes it, so the second meets a full server
        // unless the case frees that place.
        ServerProtocol server(settings(1));
        Hub hub(server);
        Wire first(hub, 1, "First");
        first.pump();
        ASSERT_EQ(first.client.state(), ClientState::Joined);
        // Connects at 1000 ms, from which its time for the handshake runs.
        Wire wire(hub, 2, "Second", kAddress, 1000);
        // Taken off the client's queue so that the bytes can be spoiled before they are delivered
        // by hand.
        std::vector<ClientProtocol::Message> request = wire.client.takeOutgoing();
        std::vector<uint8_t>& bytes = request.at(0).bytes;
        // Byte 5 lies in the request's version field.
        if (c.reason == RefuseReason::WrongVersion)
            bytes[5] = uint8_t(kProtocolVersion + 1);
        // The name comes last in the request, so the last byte is the last character of "Second".
        if (c.reason == RefuseReason::BadName)
            bytes.back() = '\n';
        // Four bytes end before the version, so the server cannot tell which version is asking.
        if (c.reason == RefuseReason::BadRequest)
            bytes.resize(4);
        // The wrong version is sent to a full server on purpose: the client has to hear
        // WrongVersion and not ServerFull, which means the version is judged before the places.
        if (c.reason == RefuseReason::ServerFull || c.reason == RefuseReason::WrongVersion)
            ; // the first player holds the one place
        else
            server.disconnected(1); // a place is free: the request's own fault decides
        // The request is never delivered here. At 3999 ms the connection has waited 2999 ms and is
        // still allowed; at 4000 ms the full 3000 have passed and it is refused.
        if (c.reason == RefuseReason::HandshakeTimeout) {
            server.expireHandshakes(1000 + 2999);
            EXPECT_EQ(server.drops().total(), 0u) << c.what;
            server.expireHandshakes(1000 + 3000);
        } else {
            server.received(2, kChannelEvents, bytes.data(), bytes.size());
        }
        wire.deliverServerSide();
        EXPECT_EQ(wire.client.state(), ClientState::Refused) << c.what;
        EXPECT_EQ(wire.client.refuseReason(), c.reason) << c.what;
        EXPECT_EQ(server.drops().of(c.drop), 1u) << c.what;
        EXPECT_TRUE(wire.closed) << c.what;
        const std::vector<ClientNotice> notices = wire.notices();
        // The refusal gives one notice, and the disconnect that follows it adds no second.
        ASSERT_EQ(notices.size(), 1u) << c.what;
        EXPECT_EQ(notices[0].refuse.serverVersion, kProtocolVersion) << c.what;
    }
}

TEST(ProtocolSides, ThePlayerLimitHoldsAndAPlaceFreedIsTakenAgain) {
    ServerProtocol server(settings(2));
    Hub hub(server);
    Wire a(hub, 1, "A"), b(hub, 2, "B"), c(hub, 3, "C");
    // Pumps the whole hub, so the three requests reach the server here in the order A, B, C, and C
    // finds both places taken. A connection holds no place until its request is accepted.
    a.pump();
    b.pump();
    c.pump();
    EXPECT_EQ(a.client.state(), ClientState::Joined);
    EXPECT_EQ(b.client.state(), ClientState::Joined);
    EXPECT_EQ(c.client.state(), ClientState::Refused);
    EXPECT_EQ(server.players(), 2u);
    // Frees the place on the server's side alone; A's wire stays on the hub and its client is not
    // told.
    server.disconnected(1);
    EXPECT_EQ(server.players(), 1u);
    Wire d(hub, 4, "D");
    d.pump();
    EXPECT_EQ(d.client.state(), ClientState::Joined);
    EXPECT_EQ(d.client.accept().player, 0); // the place A left
}

TEST(ProtocolSides, ConnectsBeyondAnAddresssAllowanceAreTurnedAway) {
    ServerSettings limited = settings(8);
    // Room for eight players, so that a refusal here can come from the connect allowance but not
    // from a full server.
    limited.connects.burst = 2;
    limited.connects.refillMs = 1000;
    ServerProtocol server(limited);
    Hub hub(server);
    // The allowance is charged as each wire connects, so the order of construction matters. A at 0
    // ms and B at 10 use up the burst of two, and C at 20 is refused. D comes from another address
    // with its own allowance, and by 1100 a connect has been refilled for E.
    Wire first(hub, 1, "A", kAddress, 0), second(hub, 2, "B", kAddress, 10),
        third(hub, 3, "C", kAddress, 20), elsewhere(hub, 4, "D", kAddress + 1, 20),
        later(hub, 5, "E", kAddress, 1100);
    for (Wire* wire : {&first, &second, &third, &elsewhere, &later})
        wire->pump();
    EXPECT_EQ(first.client.state(), ClientState::Joined);
    EXPECT_EQ(second.client.state(), ClientState::Joined);
    EXPECT_EQ(third.client.state(), ClientState::Refused);
    EXPECT_EQ(third.client.refuseReason(), RefuseReason::RateLimited);
    EXPECT_EQ(elsewhere.client.state(), ClientState::Joined);
    EXPECT_EQ(later.client.state(), ClientState::Joined);
    EXPECT_EQ(server.drops().of(DropKind::RateLimited), 1u);
}

TEST(ProtocolSides, ThePacketsAServerDropsAreCountedByKind) {
    ServerProtocol server(settings());
    Hub hub(server);
    Wire joined(hub, 1, "Nova");
    joined.pump();
    // Leaves connection 2 open with its handshake unfinished, for the rows that need a sender who
    // has not joined.
    Wire pending(hub, 2, "Late");
    pending.client.takeOutgoing(); // its request never arrives
    server.takeNotices();

    std::vector<uint8_t> request;
    encodeConnectRequest(ConnectRequest{kProtocolVersion, "Nova"}, request);
    InputMessage input;
    input.frames = {frame(1)};
    std::vector<uint8_t> inputBytes;
    encodeInput(input, inputBytes);
    std::vector<uint8_t> ackOfNothing = inputBytes;
    ackOfNothing[1] = 5; // acknowledges snapshot 5, never sent
    std::vector<uint8_t> snapshotBytes;
    Snapshot s = state(1, 1);
    s.sequence = 1;
    encodeSnapshot(s, nullptr, snapshotBytes);
    // One byte missing counts as Truncated and one byte too many as Malformed, so a message must
    // fill its packet exactly.
    std::vector<uint8_t> cutInput(inputBytes.begin(), inputBytes.end() - 1);
    std::vector<uint8_t> longInput = inputBytes;
    longInput.push_back(0);
    // One byte over the limit, and starting with a valid kind, so it is the size that gets it
    // dropped.
    const std::vector<uint8_t> oversized(kMaxPacketBytes + 1, uint8_t(MessageKind::Input));

    // Connection 1 has joined, 2 has not finished its handshake and 9 does not exist. The rows are
    // good messages with one thing wrong where they can be: the request on the state channel comes
    // from 2, which would be let in with it on the right channel.
    const struct {
        const char* what;
        ConnectionId from;
        uint8_t channel;
        std::vector<uint8_t> bytes;
        DropKind drop;
    } cases[] = {
        {"empty", 1, kChannelState, {}, DropKind::Empty},
        {"oversized", 1, kChannelState, oversized, DropKind::Oversized},
        {"unknown kind", 1, kChannelState, {0x42, 1, 2}, DropKind::UnknownKind},
        {"kind 0", 1, kChannelState, {0}, DropKind::UnknownKind},
        {"input on the events channel", 1, kChannelEvents, inputBytes, DropKind::WrongChannel},
        {"request on the state channel", 2, kChannelState, request, DropKind::WrongChannel},
        {"a second request", 1, kChannelEvents, request, DropKind::Unexpected},
        {"input before the handshake", 2, kChannelState, inputBytes, DropKind::Unexpected},
        {"a snapshot sent to the server", 1, kChannelState, snapshotBytes, DropKind::Unexpected},
        {"from a connection never made", 9, kChannelState, inputBytes, DropKind::Unexpected},
        {"input cut short", 1, kChannelState, cutInput, DropKind::Truncated},
        {"input with a byte over", 1, kChannelState, longInput, DropKind::Malformed},
        {"an acknowledgement of nothing sent", 1, kChannelState, ackOfNothing, DropKind::Malformed},
    };
    for (const auto& c : cases) {
        // Several rows share a kind, so each compares with the count just before it. Checking the
        // total as well shows that a packet is not counted under a second kind.
        const uint64_t before = server.drops().of(c.drop);
        const uint64_t total = server.drops().total();
        server.received(c.from, c.channel, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(server.drops().of(c.drop), before + 1) << c.what;
        EXPECT_EQ(server.drops().total(), total + 1) << c.what;
        EXPECT_TRUE(server.takeNotices().empty()) << c.what;
    }
    EXPECT_EQ(server.players(), 1u);
    // The spoiled inputs above were also for tick 1. It is still taken as new, so a dropped packet
    // does not advance the newest tick the server remembers.
    server.received(1, kChannelState, inputBytes.data(), inputBytes.size());
    EXPECT_EQ(inputTicks(server.takeNotices()), std::vector<uint32_t>{1}); // still served
}

TEST(ProtocolSides, ThePacketsAClientDropsAreCountedByKind) {
    ServerProtocol server(settings());
    Hub hub(server);
    Wire wire(hub, 1, "Nova");
    wire.pump();
    wire.notices();

    std::vector<uint8_t> accept;
    encodeAccept(Accept{0, 60, 20, 0, "Again"}, accept);
    std::vector<uint8_t> input;
    encodeInput(InputMessage{0, {frame(1)}}, input);
    std::vector<uint8_t> event;
    GameEvent death;
    death.kind = GameEventKind::Death;
    death.craft = 3;
    encodeGameEvent(death, event);
    std::vector<uint8_t> cutEvent(event.begin(), event.end() - 1);
    const struct {
        const char* what;
        uint8_t channel;
        std::vector<uint8_t> bytes;
        DropKind drop;
    } cases[] = {
        {"empty", kChannelEvents, {}, DropKind::Empty},
        {"oversized", kChannelEvents, std::vector<uint8_t>(kMaxPacketBytes + 1, 6),
         DropKind::Oversized},
        {"unknown kind", kChannelEvents, {200}, DropKind::UnknownKind},
        {"an accept once joined", kChannelEvents, accept, DropKind::Unexpected},
        {"an input sent to the client", kChannelState, input, DropKind::Unexpected},
        {"an event on the state channel", kChannelState, event, DropKind::WrongChannel},
        {"an event cut short", kChannelEvents, cutEvent, DropKind::Truncated},
        {"an event of no kind", kChannelEvents, {6, 9, 0, 0, 0, 0}, DropKind::Malformed},
        {"a snapshot header cut", kChannelState, {5, 1, 0}, DropKind::Truncated},
    };
    // Each packet has to raise its own count and give no notice. The client stays joined
    // throughout, so a bad packet does not cost it the connection.
    for (const auto& c : cases) {
        const uint64_t before = wire.client.drops().of(c.drop);
        wire.client.received(c.channel, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(wire.client.drops().of(c.drop), before + 1) << c.what;
        EXPECT_TRUE(wire.notices().empty()) << c.what;
    }
    EXPECT_EQ(wire.client.state(), ClientState::Joined);
    // The whole event on its proper channel gets through, so the rows before it were dropped for
    // their faults and not for the event itself.
    wire.client.received(kChannelEvents, event.data(), event.size());
    const std::vector<ClientNotice> notices = wire.notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].event == death);
}

TEST(ProtocolSides, APlayerFloodingInputsIsHeldToWhatTheGameTakes) {
    ServerProtocol server(settings());
    Hub hub(server);
    Wire wire(hub, 1, "Nova");
    wire.pump();
    server.takeNotices();
    // Each tick goes out as its own message, and one pump delivers them with no takeNotices()
    // between. The server queues kMaxQueuedInputs of them and counts the other five as Flood.
    for (uint32_t tick = 1; tick <= kMaxQueuedInputs + 5; ++tick)
        wire.client.sendInput(frame(tick));
    wire.pump();
    EXPECT_EQ(inputTicks(server.takeNotices()).size(), kMaxQueuedInputs);
    EXPECT_EQ(server.drops().of(DropKind::Flood), 5u);
    // Taking the notices above made room again. The one tick that arrives is the new one: those
    // refused before do not come back with it.
    wire.client.sendInput(frame(kMaxQueuedInputs + 6));
    wire.pump();
    EXPECT_EQ(inputTicks(server.takeNotices()), std::vector<uint32_t>{kMaxQueuedInputs + 6});
}

TEST(ProtocolSides, KickedAndVanishedPlayersLeaveWithTheirReason) {
    ServerProtocol server(settings());
    Hub hub(server);
    Wire kicked(hub, 1, "Rude"), vanished(hub, 2, "Gone");
    kicked.pump();
    vanished.pump();
    server.takeNotices();
    // Takes the player's number, not the connection's id: player 0 is on connection 1.
    server.kick(0, RefuseReason::Kicked);
    kicked.deliverServerSide();
    // The connection ends without a kick, so the Left notice carries the reason None.
    server.disconnected(2);
    const std::vector<ServerNotice> notices = server.takeNotices();
    // The kicked player leaves once, though both the kick and the disconnect after it reached the
    // server.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, ServerNotice::Kind::Left);
    EXPECT_EQ(notices[0].reason, RefuseReason::Kicked);
    EXPECT_EQ(notices[1].kind, ServerNotice::Kind::Left);
    EXPECT_EQ(notices[1].player, 1);
    EXPECT_EQ(notices[1].reason, RefuseReason::None);
    // A client that had joined ends as Lost; Refused is for one turned away during the handshake.
    EXPECT_EQ(kicked.client.state(), ClientState::Lost);
    EXPECT_EQ(kicked.client.refuseReason(), RefuseReason::Kicked);
    EXPECT_EQ(kicked.client.drops().total(), 0u);
    EXPECT_EQ(server.players(), 0u);
    EXPECT_EQ(server.connections(), 0u);
    // Player 0 has left, so the send reports failure.
    EXPECT_FALSE(server.sendSnapshot(0, state(1, 1)));
}

TEST(DropCounts, OneLinePerKindCounted) {
    DropCounts drops;
    EXPECT_TRUE(drops.reportLines().empty());
    drops.count(DropKind::Truncated);
    drops.count(DropKind::Truncated);
    drops.count(DropKind::WrongVersion);
    EXPECT_EQ(drops.reportLines(),
              (std::vector<std::string>{"2 truncated", "1 of a wrong protocol version"}));
    EXPECT_EQ(drops.total(), 3u);
    // Catches a kind below kDropKinds whose name is still "unknown". EXPECT_STRNE compares the
    // characters, not the pointers.
    for (size_t kind = 0; kind < kDropKinds; ++kind)
        EXPECT_STRNE(dropKindName(DropKind(kind)), "unknown");
}

TEST(ConnectLimiter, ABurstThenOneConnectPerInterval) {
    ConnectAllowance allowance;
    allowance.burst = 3;
    allowance.refillMs = 1000;
    allowance.trackedAddresses = 2;
    ConnectLimiter limiter(allowance);
    // One limiter runs through the steps, so their order matters. Address 1 spends its three
    // connects by 1 ms and gets one back by 1002. By 5000 more than three intervals have passed,
    // yet it holds three and the fourth is refused. Address 2 was last seen at 1003, so it makes
    // way for 3. In the last step 0 - 5000 would wrap to a huge wait in uint64_t and must not
    // refill anything.
    const struct {
        uint32_t address;
        uint64_t nowMs;
        bool allowed;
    } steps[] = {
        {1, 0, true},     {1, 0, true},    {1, 1, true},     {1, 2, false}, // the burst
        {1, 999, false},  {1, 1002, true}, {1, 1003, false},                // one per second
        {2, 1003, true},  {1, 5000, true}, {1, 5000, true},  {1, 5000, true},
        {1, 5000, false}, // back to a full burst
        {3, 5001, true},  // a third address: the quietest (2) is forgotten
        {1, 0, false},    // a clock that steps back gives nothing
    };
    for (const auto& step : steps)
        EXPECT_EQ(limiter.allow(step.address, step.nowMs), step.allowed)
            << step.address << " at " << step.nowMs;
    // Three addresses have connected, but no more than trackedAddresses are remembered.
    EXPECT_EQ(limiter.tracked(), 2u);
}

} // namespace
