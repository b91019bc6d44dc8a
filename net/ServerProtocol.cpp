// SPDX-License-Identifier: MIT
// ServerProtocol.cpp -- handshake, inputs in, snapshots and events out, for every connection
#include "net/ServerProtocol.h"

#include "net/playerName.h"
#include "net/protocol.h"

#include <utility>

namespace {

// Runs each connection from Pending to Joined to Closing and keeps the table of player places. A
// transport reports connects, packets and disconnects; the protocol answers by filling three
// queues, for messages, closings and notices to the game, which the take methods empty. places_
// maps a player number to its connection number, 0 for a free place, and players_ counts the taken
// ones, so join() and leave() must change both together. A closed connection stays in connections_
// until disconnected() removes it.
constexpr uint8_t kNotTaken = 0xff;  // a message the server sends but never takes
constexpr uint8_t kNoMessage = 0xfe; // a first byte that names no message

// Which channel each message the server takes travels on; 0xff for a message it never takes.
uint8_t channelOf(uint8_t kind) {
    switch (MessageKind(kind)) {
    case MessageKind::ConnectRequest:
        return kChannelEvents;
    case MessageKind::Input:
        return kChannelState;
    case MessageKind::Accept:
    case MessageKind::Refuse:
    case MessageKind::Snapshot:
    case MessageKind::Event:
        return kNotTaken;
    }
    // A byte that matches no enumerator passes the whole switch and ends here, which keeps it
    // apart from known kinds that only the server sends.
    return kNoMessage;
}

} // namespace

// Settings out of range are corrected, not refused, so the values in force can differ from those
// passed in.
ServerProtocol::ServerProtocol(const ServerSettings& settings)
    : settings_(settings), limiter_(settings.connects) {
    if (settings_.playerLimit < 1)
        settings_.playerLimit = 1;
    if (settings_.playerLimit > kMaxPlayers)
        settings_.playerLimit = kMaxPlayers;
    if (!isValidPlayerName(settings_.serverName))
        settings_.serverName = "Skarvion";
    if (settings_.ticksPerSecond == 0)
        settings_.ticksPerSecond = 60;
    if (settings_.snapshotsPerSecond == 0)
        settings_.snapshotsPerSecond = 20;
    if (settings_.matchMode > 1)
        settings_.matchMode = 0;
    // True when both limits are set or neither is. Kills 20 with 300 seconds becomes 20 and 0; 0
    // with 0 becomes 10 and 0; 0 with 300 seconds is left alone.
    if ((settings_.killLimit > 0) == (settings_.timeLimitSeconds > 0)) { // one limit, or a kill one
        settings_.killLimit = settings_.killLimit > 0 ? settings_.killLimit : 10;
        settings_.timeLimitSeconds = 0;
    }
    // Sized only after the limit is corrected, so places_ has exactly playerLimit entries, all
    // free.
    places_.assign(settings_.playerLimit, 0);
}

void ServerProtocol::connected(ConnectionId id, uint32_t address, uint64_t nowMs) {
    Connection& connection = connections_[id];
    leave(connection, RefuseReason::None); // a number used twice: the first one is over
    connection = Connection();
    connection.connectedMs = nowMs;
    // Closed without a Refuse message: a rate limited client gets its reason only through the
    // closing.
    if (!limiter_.allow(address, nowMs)) {
        drops_.count(DropKind::RateLimited);
        close(id, connection, RefuseReason::RateLimited);
    }
}

void ServerProtocol::received(ConnectionId id, uint8_t channel, const uint8_t* data, size_t size) {
    // Checks run from cheapest to most specific, and each failure counts one drop. The empty check
    // must come before data[0] is read.
    const auto found = connections_.find(id);
    if (found == connections_.end()) {
        drops_.count(DropKind::Unexpected);
        return;
    }
    if (size == 0) {
        drops_.count(DropKind::Empty);
        return;
    }
    if (size > kMaxPacketBytes) {
        drops_.count(DropKind::Oversized);
        return;
    }
    Connection& connection = found->second;
    if (!admissible(connection, data[0], channel))
        return;
    // admissible() lets through only a ConnectRequest while Pending or an Input while Joined, so
    // the other branch is an Input from a player whose snapshots exist.
    if (MessageKind(data[0]) == MessageKind::ConnectRequest)
        onConnectRequest(id, connection, data, size);
    else
        onInput(connection, data, size);
}

// Counts and refuses a message the server does not take here and now.
bool ServerProtocol::admissible(Connection& connection, uint8_t kind, uint8_t channel) {
    // The first failing test names the drop, so an unknown kind counts as UnknownKind even on a
    // closing connection. The last test wants "is a request" and "is Pending" to agree: an Input
    // while Pending gives false against true and is dropped as Unexpected.
    const uint8_t expected = channelOf(kind);
    DropKind drop;
    if (expected == kNoMessage)
        drop = DropKind::UnknownKind;
    else if (expected == kNotTaken || connection.state == State::Closing)
        drop = DropKind::Unexpected;
    else if (expected != channel)
        drop = DropKind::WrongChannel;
    else if ((MessageKind(kind) == MessageKind::ConnectRequest) !=
             (connection.state == State::Pending))
        drop = DropKind::Unexpected; // a second request, or inputs before the first
    else
        return true;
    drops_.count(drop);
    return false;
}

void ServerProtocol::onConnectRequest(ConnectionId id, Connection& connection, const uint8_t* data,
                                      size_t size) {
    ConnectRequest request;
    bool badName = false;
    const DecodeStatus status = decodeConnectRequest(data, size, request, badName);
    if (status != DecodeStatus::Ok) {
        drops_.count(badName ? DropKind::BadName : failureKind(status));
        refuse(id, connection, badName ? RefuseReason::BadName : RefuseReason::BadRequest);
        return;
    }
    // Decoding has succeeded here; admission() now weighs the request against the players present.
    // Only None joins, and a reason other than WrongVersion or BadName is counted as ServerFull.
    const RefuseReason reason = admission(request, players_, settings_.playerLimit);
    if (reason == RefuseReason::None) {
        join(id, connection, request.name);
        return;
    }
    drops_.count(reason == RefuseReason::WrongVersion ? DropKind::WrongVersion
                 : reason == RefuseReason::BadName    ? DropKind::BadName
                                                      : DropKind::ServerFull);
    refuse(id, connection, reason);
}

void ServerProtocol::onInput(Connection& connection, const uint8_t* data, size_t size) {
    InputMessage message;
    const DecodeStatus status = decodeInput(data, size, message);
    if (status != DecodeStatus::Ok) {
        drops_.count(failureKind(status));
        return;
    }
    // Read before acknowledge() can move it, since the comparison below needs the old value.
    const uint32_t acknowledgedBefore = connection.snapshots->acknowledged();
    if (message.ackSnapshot != 0 && !connection.snapshots->acknowledge(message.ackSnapshot, drops_))
        return; // an acknowledgement of nothing sent: the whole message is suspect
    if (message.ackSnapshot > acknowledgedBefore) { // its first: the round trip of that snapshot
        // Only an acknowledgement above the old one is measured. If 5 arrives after 3 it counts; a
        // repeat of 5 does not, as it would make the trip look longer. A sent tick of 0 gives no
        // measurement.
        const uint32_t sentTick = connection.snapshots->tickOf(message.ackSnapshot);
        if (sentTick != 0)
            connection.roundTrip.acknowledged(sentTick, serverTick_);
    }
    // take() has already moved past these frames, so one dropped here as Flood is gone for good: a
    // repeat of it counts as old. The rest of the message is still walked, and each further frame
    // is counted too.
    for (const InputFrame& frame : connection.inputs.take(message, drops_)) {
        if (connection.queuedInputs >= kMaxQueuedInputs) {
            drops_.count(DropKind::Flood);
            continue;
        }
        ++connection.queuedInputs;
        ServerNotice notice;
        notice.kind = ServerNotice::Kind::Input;
        notice.player = uint8_t(connection.player);
        notice.input = frame;
        notices_.push_back(notice);
    }
}

void ServerProtocol::join(ConnectionId id, Connection& connection, const std::string& name) {
    uint8_t place = 0;
    // Finds the lowest free place: with 7, 0, 9 the new player is 1. The loop has no bound of its
    // own and relies on players_ matching the taken places, which admission() was given.
    while (places_[place] != 0)
        ++place; // admission saw a free place
    places_[place] = id;
    ++players_;
    connection.state = State::Joined;
    connection.player = place;
    // Each join gets its own sender, so no baseline or acknowledgement of the place's former
    // player is reused.
    connection.snapshots = std::make_unique<SnapshotSender>();
    Accept accept;
    accept.player = place;
    accept.ticksPerSecond = settings_.ticksPerSecond;
    accept.snapshotsPerSecond = settings_.snapshotsPerSecond;
    accept.serverTick = serverTick_;
    accept.serverName = settings_.serverName;
    accept.matchMode = settings_.matchMode;
    accept.killLimit = settings_.killLimit;
    accept.timeLimitSeconds = settings_.timeLimitSeconds;
    accept.fieldSeed = settings_.fieldSeed;
    std::vector<uint8_t> bytes;
    encodeAccept(accept, bytes);
    // Queued within the join itself, so it stands ahead of any event for this player on the same
    // channel.
    send(id, kChannelEvents, std::move(bytes));
    ServerNotice notice;
    notice.kind = ServerNotice::Kind::Joined;
    notice.player = place;
    notice.name = name;
    notices_.push_back(notice);
}

void ServerProtocol::refuse(ConnectionId id, Connection& connection, RefuseReason reason) {
    // A connection already closing gets no second Refuse, so kick() or closeAll() may hit it again
    // without effect.
    if (connection.state == State::Closing)
        return;
    Refuse refusal;
    refusal.reason = reason;
    std::vector<uint8_t> bytes;
    encodeRefuse(refusal, bytes);
    send(id, kChannelEvents, std::move(bytes));
    close(id, connection, reason);
}

void ServerProtocol::close(ConnectionId id, Connection& connection, RefuseReason reason) {
    if (connection.state == State::Closing)
        return;
    // Must come before the state changes: leave() acts only on a Joined connection, and otherwise
    // the place would stay taken and no Left notice would be made.
    leave(connection, reason);
    connection.state = State::Closing;
    // The entry is not erased here, which lets expireHandshakes() and closeAll() refuse
    // connections while they loop over the map.
    closings_.push_back({id, reason});
}

void ServerProtocol::leave(Connection& connection, RefuseReason reason) {
    // This test makes the release happen once. When the disconnect follows a kick, the connection
    // is already Closing, so the player count stays right and the game gets one Left notice, with
    // the kick's reason.
    if (connection.state != State::Joined)
        return;
    places_[size_t(connection.player)] = 0;
    --players_;
    ServerNotice notice;
    notice.kind = ServerNotice::Kind::Left;
    notice.player = uint8_t(connection.player);
    notice.reason = reason;
    notices_.push_back(notice);
    connection.player = -1;
    connection.snapshots.reset();
}

void ServerProtocol::disconnected(ConnectionId id) {
    const auto found = connections_.find(id);
    if (found == connections_.end())
        return;
    // Frees the place before the entry goes; a place still holding the number would make the at()
    // lookups throw.
    leave(found->second, RefuseReason::None);
    connections_.erase(found);
}

void ServerProtocol::expireHandshakes(uint64_t nowMs) {
    // With handshakeMs 5000, a connection made at 1000 expires at 6000 exactly. nowMs must come
    // from the same clock as connected() got, since an earlier time would wrap the unsigned
    // difference. A refused connection is Closing, so it does not expire twice.
    for (auto& [id, connection] : connections_)
        if (connection.state == State::Pending &&
            nowMs - connection.connectedMs >= settings_.handshakeMs) {
            drops_.count(DropKind::HandshakeTimeout);
            refuse(id, connection, RefuseReason::HandshakeTimeout);
        }
}

ServerProtocol::Connection* ServerProtocol::playerConnection(uint8_t player, ConnectionId* id) {
    // Covers both a number beyond the table and a free place. The at() below relies on a taken
    // place always having its entry in connections_.
    if (player >= places_.size() || places_[player] == 0)
        return nullptr;
    if (id)
        *id = places_[player];
    return &connections_.at(places_[player]);
}

bool ServerProtocol::hasPlayer(uint8_t player) const {
    return player < places_.size() && places_[player] != 0;
}

uint32_t ServerProtocol::roundTripSteps(uint8_t player) const {
    // 0 is returned for a missing player as well, so a caller that must tell the cases apart asks
    // hasPlayer().
    if (!hasPlayer(player))
        return 0;
    return connections_.at(places_[player]).roundTrip.steps();
}

bool ServerProtocol::sendSnapshot(uint8_t player, const Snapshot& state) {
    ConnectionId id;
    Connection* connection = playerConnection(player, &id);
    if (!connection)
        return false;
    // A copy, because the input tick and the hidden reserves differ per player while the caller's
    // state may serve them all.
    Snapshot forPlayer = state;
    if (forPlayer.inputTick == 0) // the game names the input it applied last, when it knows
        forPlayer.inputTick = connection->inputs.newestTick();
    // A player sees its own shield and energy only (the HUD shows no one else's): the others' go
    // as 0, which costs nothing once the baseline has it, and tells no rival's reserves.
    for (CraftState& craft : forPlayer.crafts)
        if (craft.id != forPlayer.ownCraft) {
            craft.shield = 0;
            craft.energy = 0;
        }
    std::vector<uint8_t> bytes;
    // When encoding fails nothing is queued, and the caller sees the same false as for a missing
    // player.
    if (!connection->snapshots->encodeNext(std::move(forPlayer), bytes))
        return false;
    send(id, kChannelState, std::move(bytes));
    return true;
}

bool ServerProtocol::sendEvent(uint8_t player, const GameEvent& event) {
    ConnectionId id;
    if (!playerConnection(player, &id))
        return false;
    std::vector<uint8_t> bytes;
    // The two causes of false are a missing player and an event that breaks its ranges; neither
    // queues anything.
    if (!encodeGameEvent(event, bytes))
        return false;
    send(id, kChannelEvents, std::move(bytes));
    return true;
}

void ServerProtocol::broadcastEvent(const GameEvent& event) {
    std::vector<uint8_t> bytes;
    // Encoded once and copied for each player. An event out of range reaches nobody, and the
    // caller is not told.
    if (!encodeGameEvent(event, bytes))
        return;
    // Walking the places and not connections_ leaves out clients that have not joined or are
    // closing.
    for (const ConnectionId id : places_)
        if (id != 0)
            send(id, kChannelEvents, bytes);
}

void ServerProtocol::kick(uint8_t player, RefuseReason reason) {
    ConnectionId id;
    // Goes through refuse(), so the player is sent the reason, the place is freed at once and the
    // game gets a Left notice. A number without a player is ignored.
    if (Connection* connection = playerConnection(player, &id))
        refuse(id, *connection, reason);
}

void ServerProtocol::closeAll(RefuseReason reason) {
    // Takes in connections still in their handshake as well as players. The messages and closings
    // are only queued, so the owner must still send them.
    for (auto& [id, connection] : connections_)
        refuse(id, connection, reason);
}

void ServerProtocol::send(ConnectionId id, uint8_t channel, std::vector<uint8_t> bytes) {
    outgoing_.push_back({id, channel, std::move(bytes)});
}

std::vector<Outgoing> ServerProtocol::takeOutgoing() {
    // The exchange hands over the whole queue and leaves an empty one, so each message is given
    // out once.
    return std::exchange(outgoing_, {});
}
std::vector<Closing> ServerProtocol::takeClosings() {
    // To be taken after takeOutgoing(), so that a Refuse is passed on before its connection is
    // closed.
    return std::exchange(closings_, {});
}

std::vector<ServerNotice> ServerProtocol::takeNotices() {
    // The input allowance is counted between two calls of this method: each connection may queue
    // kMaxQueuedInputs frames, then further ones are dropped until the game collects its notices.
    // Without this reset a player's inputs would stop for good once the limit was reached.
    for (auto& entry : connections_)
        entry.second.queuedInputs = 0;
    return std::exchange(notices_, {});
}
