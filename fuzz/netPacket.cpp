// SPDX-License-Identifier: MIT
// netPacket.cpp -- fuzz target: any bytes as each network message, and as a run of packets into
// both sides of the protocol, a server with a player and a client that has joined
#include "fuzz/fuzzCheck.h"
#include "net/ClientProtocol.h"
#include "net/GameEvent.h"
#include "net/ServerProtocol.h"
#include "net/handshake.h"
#include "net/inputMessage.h"
#include "net/snapshotCodec.h"

#include <cstdint>
#include <vector>

namespace {

// A baseline with crafts and shots for the delta to build on, numbered as the message asks.
Snapshot baselineNamed(uint32_t sequence) {
    Snapshot s;
    s.sequence = sequence;
    s.serverTick = 100;
    for (uint16_t id : {1, 2, 7}) {
        CraftSample craft;
        craft.id = id;
        craft.team = id % 4;
        craft.position = {float(id) * 10, -5, 3};
        craft.orientation = {0, 0.6f, 0, 0.8f};
        craft.shield = 50;
        craft.energy = 90;
        s.crafts.push_back(quantiseCraft(craft));
    }
    for (uint16_t id : {4, 5}) {
        ShotState shot;
        shot.id = id;
        shot.owner = 1;
        shot.weapon = 2;
        shot.firedTick = 90;
        shot.start = quantisePosition({1, 2, 3});
        shot.velocity = quantiseVelocity({8, 0, 0});
        s.shots.push_back(shot);
    }
    return s;
}

template <typename Item> bool ascendingIds(const std::vector<Item>& items) {
    for (size_t index = 1; index < items.size(); ++index)
        if (items[index - 1].id >= items[index].id)
            return false;
    return true;
}

// What decodes must encode again, and decode to the same values.
void checkSnapshot(const uint8_t* data, size_t size) {
    uint32_t named = 0;
    if (!snapshotBaseline(data, size, named))
        return;
    const Snapshot baseline = baselineNamed(named);
    const Snapshot* against = named != 0 ? &baseline : nullptr;
    Snapshot decoded;
    if (decodeSnapshot(data, size, against, decoded) != DecodeStatus::Ok)
        return;
    FUZZ_CHECK(decoded.crafts.size() <= kMaxCrafts && decoded.shots.size() <= kMaxShots);
    FUZZ_CHECK(ascendingIds(decoded.crafts) && ascendingIds(decoded.shots));
    std::vector<uint8_t> again;
    FUZZ_CHECK(encodeSnapshot(decoded, against, again));
    Snapshot twice;
    FUZZ_CHECK(decodeSnapshot(again.data(), again.size(), against, twice) == DecodeStatus::Ok);
    FUZZ_CHECK(twice.crafts == decoded.crafts && twice.shots == decoded.shots);
    FUZZ_CHECK(twice.sequence == decoded.sequence && twice.serverTick == decoded.serverTick);
}

void checkMessages(const uint8_t* data, size_t size) {
    std::vector<uint8_t> again;
    ConnectRequest request;
    bool badName;
    if (decodeConnectRequest(data, size, request, badName) == DecodeStatus::Ok &&
        request.version == kProtocolVersion) {
        FUZZ_CHECK(encodeConnectRequest(request, again));
        FUZZ_CHECK(again.size() == size);
    }
    Accept accept;
    if (decodeAccept(data, size, accept) == DecodeStatus::Ok)
        FUZZ_CHECK(encodeAccept(accept, again) && again.size() == size);
    Refuse refuse;
    if (decodeRefuse(data, size, refuse) == DecodeStatus::Ok)
        FUZZ_CHECK(refuse.reason != RefuseReason::None &&
                   refuse.reason <= RefuseReason(kLastRefuseReason));
    InputMessage input;
    if (decodeInput(data, size, input) == DecodeStatus::Ok) {
        FUZZ_CHECK(encodeInput(input, again));
        InputMessage twice;
        FUZZ_CHECK(decodeInput(again.data(), again.size(), twice) == DecodeStatus::Ok);
        FUZZ_CHECK(twice.frames == input.frames && twice.ackSnapshot == input.ackSnapshot);
    }
    GameEvent event;
    if (decodeGameEvent(data, size, event) == DecodeStatus::Ok) {
        FUZZ_CHECK(encodeGameEvent(event, again));
        GameEvent twice;
        FUZZ_CHECK(decodeGameEvent(again.data(), again.size(), twice) == DecodeStatus::Ok);
        FUZZ_CHECK(twice == event);
    }
    checkSnapshot(data, size);
}

// The input as packets: a channel byte (its lowest bit), a length byte, then that many bytes (as
// many as are left when fewer). Even packets go to the server from its player, odd ones to the
// client. Neither side may break its limits, whatever comes.
void checkSessions(const uint8_t* data, size_t size) {
    ServerSettings settings;
    settings.playerLimit = 2;
    ServerProtocol server(settings);
    server.connected(1, 0x0100007f, 0);
    ClientProtocol client("Fuzz");
    client.connected();
    for (const ClientProtocol::Message& message : client.takeOutgoing())
        server.received(1, message.channel, message.bytes.data(), message.bytes.size());
    for (const Outgoing& message : server.takeOutgoing())
        client.received(message.channel, message.bytes.data(), message.bytes.size());
    FUZZ_CHECK(client.state() == ClientState::Joined && server.players() == 1);
    server.takeNotices();
    client.takeNotices();

    size_t at = 0;
    for (unsigned packet = 0; at + 2 <= size; ++packet) {
        const uint8_t channel = data[at] & 1;
        const size_t length = data[at + 1] < size - at - 2 ? data[at + 1] : size - at - 2;
        const uint8_t* bytes = data + at + 2;
        at += 2 + length;
        if (packet % 2 == 0) {
            server.received(1, channel, bytes, length);
            uint32_t lastTick = 0;
            for (const ServerNotice& notice : server.takeNotices()) {
                if (notice.kind != ServerNotice::Kind::Input)
                    continue;
                FUZZ_CHECK(notice.input.tick > lastTick); // once each, in order
                lastTick = notice.input.tick;
            }
        } else {
            client.received(channel, bytes, length);
            for (const ClientNotice& notice : client.takeNotices())
                if (notice.kind == ClientNotice::Kind::Snapshot)
                    FUZZ_CHECK(notice.snapshot.sequence == client.newestSnapshot());
        }
        FUZZ_CHECK(server.players() <= 1 && server.connections() <= 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkMessages(data, size);
    checkSessions(data, size);
    return 0;
}
