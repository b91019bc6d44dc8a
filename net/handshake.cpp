// SPDX-License-Identifier: MIT
// handshake.cpp -- the versioned handshake on the wire
#include "net/handshake.h"

#include "net/playerName.h"

namespace {

// A mode the game has and exactly one limit.
bool validMatch(const Accept& accept) {
    // The two tests must differ: 10 kills with 0 seconds passes, while 0 with 0 and 10 with 300
    // both fail.
    return accept.matchMode <= 1 && (accept.killLimit > 0) != (accept.timeLimitSeconds > 0);
}

} // namespace

bool encodeConnectRequest(const ConnectRequest& request, std::vector<uint8_t>& out) {
    out.clear();
    if (!isValidPlayerName(request.name))
        return false;
    // The message stays far below the limit: 1 + 4 + 2 bytes, then a length byte and at most 16 of
    // name, 24 in all.
    ByteWriter writer(kMaxPacketBytes);
    writer.writeU8(uint8_t(MessageKind::ConnectRequest));
    writer.writeU32(kProtocolMagic);
    writer.writeU16(request.version);
    writeName(writer, request.name);
    out = writer.take();
    return true;
}

bool encodeAccept(const Accept& accept, std::vector<uint8_t>& out) {
    out.clear();
    // Refuses the same values decodeAccept would reject, so a message that leaves here can be read
    // by a client of this version.
    if (!isValidPlayerName(accept.serverName) || accept.ticksPerSecond == 0 ||
        accept.snapshotsPerSecond == 0 || !validMatch(accept))
        return false;
    ByteWriter writer(kMaxPacketBytes);
    writer.writeU8(uint8_t(MessageKind::Accept));
    writer.writeU16(kProtocolVersion);
    writer.writeU8(accept.player);
    writer.writeU8(accept.ticksPerSecond);
    writer.writeU8(accept.snapshotsPerSecond);
    writer.writeU32(accept.serverTick);
    writer.writeU8(accept.matchMode);
    writer.writeU16(accept.killLimit);
    writer.writeU16(accept.timeLimitSeconds);
    writer.writeU32(accept.fieldSeed);
    writeName(writer, accept.serverName);
    out = writer.take();
    return true;
}

void encodeRefuse(const Refuse& refuse, std::vector<uint8_t>& out) {
    ByteWriter writer(kMaxPacketBytes);
    writer.writeU8(uint8_t(MessageKind::Refuse));
    // The reason is written unchecked, and decodeRefuse treats None as Malformed, so callers pass
    // a real reason.
    writer.writeU8(uint8_t(refuse.reason));
    writer.writeU16(refuse.serverVersion);
    out = writer.take();
}

DecodeStatus decodeConnectRequest(const uint8_t* data, size_t size, ConnectRequest& out,
                                  bool& badName) {
    out = ConnectRequest();
    badName = false;
    ByteReader reader(data, size);
    uint8_t kind;
    uint32_t magic;
    // Reads stop at the first field that does not fit, so a short message is Truncated whatever
    // its kind or magic.
    if (!reader.readU8(kind) || !reader.readU32(magic) || !reader.readU16(out.version))
        return DecodeStatus::Truncated;
    if (kind != uint8_t(MessageKind::ConnectRequest) || magic != kProtocolMagic)
        return DecodeStatus::Malformed;
    // Returns before the name and without expectEnd, since another version may lay out those bytes
    // differently. admission then turns the request away by its version.
    if (out.version != kProtocolVersion)
        return DecodeStatus::Ok;
    const DecodeStatus name = readName(reader, out.name);
    if (name != DecodeStatus::Ok) {
        // Only a name that is present but not acceptable sets the flag; one cut short gives
        // Truncated and leaves badName false.
        badName = name == DecodeStatus::Malformed;
        out.name.clear();
        return name;
    }
    return expectEnd(reader);
}

DecodeStatus decodeAccept(const uint8_t* data, size_t size, Accept& out) {
    out = Accept();
    ByteReader reader(data, size);
    uint8_t kind;
    uint16_t version;
    // The order must match encodeAccept field for field. These fields take 19 bytes, and the
    // server name follows.
    if (!reader.readU8(kind) || !reader.readU16(version) || !reader.readU8(out.player) ||
        !reader.readU8(out.ticksPerSecond) || !reader.readU8(out.snapshotsPerSecond) ||
        !reader.readU32(out.serverTick) || !reader.readU8(out.matchMode) ||
        !reader.readU16(out.killLimit) || !reader.readU16(out.timeLimitSeconds) ||
        !reader.readU32(out.fieldSeed))
        return DecodeStatus::Truncated;
    // Zero rates are rejected here because later code divides by them, as shotPositionAt does with
    // ticksPerSecond.
    if (kind != uint8_t(MessageKind::Accept) || version != kProtocolVersion ||
        out.ticksPerSecond == 0 || out.snapshotsPerSecond == 0 || !validMatch(out))
        return DecodeStatus::Malformed;
    const DecodeStatus name = readName(reader, out.serverName);
    return name != DecodeStatus::Ok ? name : expectEnd(reader);
}

DecodeStatus decodeRefuse(const uint8_t* data, size_t size, Refuse& out) {
    out = Refuse();
    ByteReader reader(data, size);
    uint8_t kind, reason;
    // The server's version is handed on without comparison, because a refusal for WrongVersion
    // carries a version that differs from ours.
    if (!reader.readU8(kind) || !reader.readU8(reason) || !reader.readU16(out.serverVersion))
        return DecodeStatus::Truncated;
    // The range is checked before the cast, so out.reason only ever receives 1 to
    // kLastRefuseReason; on failure it stays None.
    if (kind != uint8_t(MessageKind::Refuse) || reason == 0 || reason > kLastRefuseReason)
        return DecodeStatus::Malformed;
    out.reason = RefuseReason(reason);
    return expectEnd(reader);
}

RefuseReason admission(const ConnectRequest& request, size_t playersNow, size_t playerLimit) {
    // Version comes first: a request of another version decodes with an empty name, and testing
    // the name earlier would answer BadName instead of WrongVersion.
    if (request.version != kProtocolVersion)
        return RefuseReason::WrongVersion;
    if (!isValidPlayerName(request.name))
        return RefuseReason::BadName;
    // playersNow does not include the one asking: with a limit of 8, 7 players let another in and
    // 8 do not.
    if (playersNow >= playerLimit)
        return RefuseReason::ServerFull;
    return RefuseReason::None;
}
