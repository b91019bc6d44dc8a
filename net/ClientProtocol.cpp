// SPDX-License-Identifier: MIT
// ClientProtocol.cpp -- the handshake, inputs out, snapshots and events in
#include "net/ClientProtocol.h"

#include "net/playerName.h"
#include "net/protocol.h"

#include <utility>

namespace {

// Runs the client's side of a session as a state machine that does no sending itself. Transport
// events change the state and fill two queues, messages to send and notices for the game, which
// the caller empties with the take methods. An incoming packet passes the size checks, then the
// check of kind, channel and state, then its decoder; a packet that fails is counted as a drop and
// leaves the state alone. Inputs are accepted only while joined.
constexpr uint8_t kNotTaken = 0xff;  // a message the client sends but never takes
constexpr uint8_t kNoMessage = 0xfe; // a first byte that names no message

uint8_t channelOf(uint8_t kind) {
    switch (MessageKind(kind)) {
    case MessageKind::Accept:
    case MessageKind::Refuse:
    case MessageKind::Event:
        return kChannelEvents;
    case MessageKind::Snapshot:
        return kChannelState;
    case MessageKind::ConnectRequest:
    case MessageKind::Input:
        return kNotTaken;
    }
    // A byte that matches no enumerator falls out of the switch to here.
    return kNoMessage;
}

} // namespace

void ClientProtocol::connected() {
    // Only the first call gets past this, so the connect request is queued once.
    if (state_ != ClientState::Connecting)
        return;
    ConnectRequest request;
    request.version = version_;
    request.name = name_;
    std::vector<uint8_t> bytes;
    if (!encodeConnectRequest(request, bytes)) {
        // No server has answered yet, so the notice carries the client's own protocol version.
        refused(RefuseReason::BadName, kProtocolVersion);
        return;
    }
    outgoing_.push_back({kChannelEvents, std::move(bytes)});
    state_ = ClientState::Handshaking;
}

void ClientProtocol::received(uint8_t channel, const uint8_t* data, size_t size) {
    if (size == 0) {
        drops_.count(DropKind::Empty);
        return;
    }
    if (size > kMaxPacketBytes) {
        drops_.count(DropKind::Oversized);
        return;
    }
    // data[0] may be read only because empty packets were turned away above. A refused packet has
    // already been counted.
    if (!admissible(data[0], channel))
        return;
    switch (MessageKind(data[0])) {
    case MessageKind::Accept:
        onAccept(data, size);
        break;
    case MessageKind::Refuse:
        onRefuse(data, size);
        break;
    case MessageKind::Snapshot:
        onSnapshot(data, size);
        break;
    // Only Event can get here: admissible has turned away unknown kinds and those the client
    // merely sends.
    default:
        onEvent(data, size);
        break;
    }
}

bool ClientProtocol::admissible(uint8_t kind, uint8_t channel) {
    const uint8_t expected = channelOf(kind);
    // A Refuse may also end a joined session (kicked, the server closing).
    const bool allowed = MessageKind(kind) == MessageKind::Accept
                             ? state_ == ClientState::Handshaking
                         : MessageKind(kind) == MessageKind::Refuse
                             ? state_ == ClientState::Handshaking || state_ == ClientState::Joined
                             : state_ == ClientState::Joined;
    DropKind drop;
    // The order decides which reason is counted: a Snapshot on the wrong channel before the accept
    // is WrongChannel, not Unexpected.
    if (expected == kNoMessage)
        drop = DropKind::UnknownKind;
    else if (expected == kNotTaken)
        drop = DropKind::Unexpected;
    else if (expected != channel)
        drop = DropKind::WrongChannel;
    else if (!allowed)
        drop = DropKind::Unexpected;
    else
        return true;
    drops_.count(drop);
    return false;
}

void ClientProtocol::onAccept(const uint8_t* data, size_t size) {
    Accept accept;
    const DecodeStatus status = decodeAccept(data, size, accept);
    if (status != DecodeStatus::Ok) {
        drops_.count(failureKind(status));
        return;
    }
    accept_ = accept;
    // From here on a second Accept is dropped as Unexpected.
    state_ = ClientState::Joined;
    ClientNotice notice;
    notice.kind = ClientNotice::Kind::Accepted;
    notice.accept = accept;
    notices_.push_back(std::move(notice));
}

void ClientProtocol::onRefuse(const uint8_t* data, size_t size) {
    Refuse refuse;
    const DecodeStatus status = decodeRefuse(data, size, refuse);
    if (status != DecodeStatus::Ok) {
        drops_.count(failureKind(status));
        return;
    }
    // The same message means two things: during the handshake the client was never let in, while
    // after joining it ends a running session.
    if (state_ == ClientState::Joined)
        lost(refuse.reason);
    else
        refused(refuse.reason, refuse.serverVersion);
}

void ClientProtocol::refused(RefuseReason reason, uint16_t serverVersion) {
    state_ = ClientState::Refused;
    refuseReason_ = reason;
    ClientNotice notice;
    notice.kind = ClientNotice::Kind::Refused;
    notice.refuse.reason = reason;
    notice.refuse.serverVersion = serverVersion;
    notices_.push_back(std::move(notice));
}

void ClientProtocol::onSnapshot(const uint8_t* data, size_t size) {
    const Snapshot* snapshot = snapshots_.receive(data, size, drops_);
    if (!snapshot)
        return;
    ClientNotice notice;
    notice.kind = ClientNotice::Kind::Snapshot;
    notice.snapshot = *snapshot;
    notices_.push_back(std::move(notice));
}

void ClientProtocol::onEvent(const uint8_t* data, size_t size) {
    ClientNotice notice;
    notice.kind = ClientNotice::Kind::Event;
    const DecodeStatus status = decodeGameEvent(data, size, notice.event);
    if (status != DecodeStatus::Ok) {
        drops_.count(failureKind(status));
        return;
    }
    notices_.push_back(std::move(notice));
}

void ClientProtocol::disconnected(uint32_t data) {
    if (state_ == ClientState::Refused || state_ == ClientState::Lost)
        return; // the Refuse said it already
    // The number comes from outside, so it is range-checked before the cast; one beyond the last
    // reason becomes None.
    const RefuseReason reason = data <= kLastRefuseReason ? RefuseReason(data) : RefuseReason::None;
    if (state_ != ClientState::Joined && reason != RefuseReason::None) {
        refused(reason, 0); // turned away before any answer (a rate limit): version unknown
        return;
    }
    lost(reason);
}

void ClientProtocol::lost(RefuseReason reason) {
    state_ = ClientState::Lost;
    refuseReason_ = reason;
    ClientNotice notice;
    notice.kind = ClientNotice::Kind::Lost;
    notice.lostReason = reason;
    notices_.push_back(std::move(notice));
}

bool ClientProtocol::sendInput(const InputFrame& frame, bool send) {
    if (state_ != ClientState::Joined || frame.tick == 0)
        return false;
    // Repeats must be consecutive ticks: after 41, frame 42 joins them, while 44, or 41 again,
    // clears the deque first.
    if (recentInputs_.empty() || recentInputs_.front().tick + 1 != frame.tick)
        recentInputs_.clear();
    recentInputs_.push_front(frame);
    if (recentInputs_.size() > kMaxInputFrames)
        recentInputs_.pop_back();
    InputMessage message;
    message.ackSnapshot = snapshots_.newest();
    message.frames.assign(recentInputs_.begin(), recentInputs_.end());
    std::vector<uint8_t> bytes;
    // Encoding happens even when send is false, so a bad frame is found at once. It is taken out
    // again so that later messages do not repeat it; older frames already dropped above do not
    // come back.
    if (!encodeInput(message, bytes)) {
        recentInputs_.pop_front();
        return false;
    }
    if (send)
        outgoing_.push_back({kChannelState, std::move(bytes)});
    return true;
}

std::vector<ClientProtocol::Message> ClientProtocol::takeOutgoing() {
    // Hands over the queue and leaves an empty one, so each message is given out once.
    return std::exchange(outgoing_, {});
}
std::vector<ClientNotice> ClientProtocol::takeNotices() {
    return std::exchange(notices_, {});
}
