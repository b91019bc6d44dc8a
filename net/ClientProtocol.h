// SPDX-License-Identifier: MIT
// ClientProtocol.h -- the client's half of the protocol without the network: the handshake, the
// inputs it sends with their repeats, the snapshots and events it takes. NetClient feeds it ENet's
// events; tests and the fuzzer feed it bytes directly.
#pragma once

#include "net/DropCounts.h"
#include "net/GameEvent.h"
#include "net/Snapshot.h"
#include "net/SnapshotReceiver.h"
#include "net/handshake.h"
#include "net/inputMessage.h"
#include "net/protocol.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

enum class ClientState {
    Connecting,  // waiting for the transport's connection
    Handshaking, // the connect request is out, no answer yet
    Joined,      // accepted: inputs go out, snapshots and events come in
    Refused,     // the server said no (refuseReason)
    Lost,        // the connection ended (lostReason), or never came about
};

struct ClientNotice {
    enum class Kind { Accepted, Refused, Snapshot, Event, Lost };
    Kind kind = Kind::Lost;
    Accept accept;                                // Accepted
    Refuse refuse;                                // Refused
    Snapshot snapshot;                            // Snapshot: the whole state, the delta applied
    GameEvent event;                              // Event
    RefuseReason lostReason = RefuseReason::None; // Lost: what the disconnect said
};

class ClientProtocol final {
  public:
    // name: the player's; version: the protocol version the request names (another one than
    // kProtocolVersion only to see a server refuse it).
    explicit ClientProtocol(std::string name, uint16_t version = kProtocolVersion)
        : name_(std::move(name)), version_(version) {}

    // The transport's events.
    void connected(); // queues the connect request; a bad name is Refused with BadName at once
    void received(uint8_t channel, const uint8_t* data, size_t size);
    // The connection ended with the disconnect's data (a RefuseReason value, or 0).
    void disconnected(uint32_t data);

    // Queues frame, with the frames of the ticks just before it as repeats, and acknowledges the
    // newest snapshot held. False, nothing queued, when not joined or the frame is out of range;
    // a tick that does not follow the last one starts the repeats afresh. With send false the
    // frame is only kept for the next message (a client that sends every other step: each
    // message then carries two new frames and two repeats, half the upstream traffic).
    bool sendInput(const InputFrame& frame, bool send = true);

    struct Message {
        uint8_t channel = 0;
        std::vector<uint8_t> bytes;
    };
    std::vector<Message> takeOutgoing();
    std::vector<ClientNotice> takeNotices();

    ClientState state() const { return state_; }
    RefuseReason refuseReason() const { return refuseReason_; } // Refused, Lost
    const Accept& accept() const { return accept_; }            // Joined and after
    uint32_t newestSnapshot() const { return snapshots_.newest(); }
    const DropCounts& drops() const { return drops_; }

  private:
    void onAccept(const uint8_t* data, size_t size);
    void onRefuse(const uint8_t* data, size_t size);
    void onSnapshot(const uint8_t* data, size_t size);
    void onEvent(const uint8_t* data, size_t size);
    bool admissible(uint8_t kind, uint8_t channel);
    void refused(RefuseReason reason, uint16_t serverVersion);
    void lost(RefuseReason reason);

    std::string name_;
    uint16_t version_;
    ClientState state_ = ClientState::Connecting;
    RefuseReason refuseReason_ = RefuseReason::None;
    Accept accept_;
    SnapshotReceiver snapshots_;
    std::deque<InputFrame> recentInputs_; // newest first, at most kMaxInputFrames
    DropCounts drops_;
    std::vector<Message> outgoing_;
    std::vector<ClientNotice> notices_;
};
