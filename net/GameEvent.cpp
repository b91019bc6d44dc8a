// SPDX-License-Identifier: MIT
// GameEvent.cpp -- the match's events on the wire
#include "net/GameEvent.h"

#include "net/playerName.h"
#include "net/protocol.h"

namespace {

// Turns one match event into packet bytes and back, with the same range checks in both directions:
// encodeGameEvent runs eventValid before it writes, and decoding runs it once readBody has read
// the fields. The event's kind picks the fields on each side, so the two switches must keep the
// same fields in the same order. The bounds here take a match end reason from 1 to 3, so a
// MatchEnd left at the default reason 0 is refused.
bool matchEndReasonKnown(uint8_t reason) {
    return reason >= uint8_t(MatchEndReason::KillLimit) &&
           reason <= uint8_t(MatchEndReason::ServerStopped);
}

bool eventValid(const GameEvent& event) {
    // Checks only the fields the kind carries and leaves craft numbers and tallies unchecked. A
    // kind outside the enumerators falls out of the switch to the false at the end.
    switch (event.kind) {
    case GameEventKind::Join:
        return event.team < 4 && isValidPlayerName(event.name);
    case GameEventKind::Leave:
        return event.reason <= kLastRefuseReason;
    case GameEventKind::Death:
    case GameEventKind::Score:
        return true;
    case GameEventKind::MatchEnd:
        return (event.team < 4 || event.team == kNoTeam) && matchEndReasonKnown(event.reason);
    }
    return false;
}

DecodeStatus readBody(ByteReader& reader, GameEvent& event) {
    bool read = true;
    switch (event.kind) {
    case GameEventKind::Join: {
        read = reader.readU16(event.craft) && reader.readU8(event.team);
        if (!read)
            break;
        // The name's own status goes back unchanged, so a bad name is not reported as Truncated.
        const DecodeStatus name = readName(reader, event.name);
        if (name != DecodeStatus::Ok)
            return name;
        break;
    }
    case GameEventKind::Leave:
        read = reader.readU16(event.craft) && reader.readU8(event.reason);
        break;
    case GameEventKind::Death:
        read = reader.readU16(event.craft) && reader.readU16(event.killer);
        break;
    case GameEventKind::Score:
        read = reader.readU16(event.craft) && reader.readU16(event.kills) &&
               reader.readU16(event.losses);
        break;
    case GameEventKind::MatchEnd:
        read = reader.readU8(event.team) && reader.readU8(event.reason);
        break;
    }
    if (!read)
        return DecodeStatus::Truncated;
    // Ranges are tested only after a complete read, since a short packet leaves fields at their
    // defaults. expectEnd then has the last word.
    return eventValid(event) ? expectEnd(reader) : DecodeStatus::Malformed;
}

} // namespace

bool GameEvent::operator==(const GameEvent& o) const {
    // Compares fields the kind does not use as well. Those are not sent, so a Join with killer set
    // to 3 comes back from decoding with 0xffff and is unequal.
    return kind == o.kind && tick == o.tick && craft == o.craft && killer == o.killer &&
           team == o.team && reason == o.reason && kills == o.kills && losses == o.losses &&
           name == o.name;
}

bool encodeGameEvent(const GameEvent& event, std::vector<uint8_t>& out) {
    out.clear();
    if (!eventValid(event))
        return false;
    ByteWriter writer(kMaxPacketBytes);
    writer.writeU8(uint8_t(MessageKind::Event));
    writer.writeU8(uint8_t(event.kind));
    writer.writeU32(event.tick);
    switch (event.kind) {
    case GameEventKind::Join:
        writer.writeU16(event.craft);
        writer.writeU8(event.team);
        writeName(writer, event.name);
        break;
    case GameEventKind::Leave:
        writer.writeU16(event.craft);
        writer.writeU8(event.reason);
        break;
    case GameEventKind::Death:
        writer.writeU16(event.craft);
        writer.writeU16(event.killer);
        break;
    case GameEventKind::Score:
        writer.writeU16(event.craft);
        writer.writeU16(event.kills);
        writer.writeU16(event.losses);
        break;
    case GameEventKind::MatchEnd:
        writer.writeU8(event.team);
        writer.writeU8(event.reason);
        break;
    }
    out = writer.take();
    return true;
}

DecodeStatus decodeGameEvent(const uint8_t* data, size_t size, GameEvent& out) {
    // Starting from the defaults keeps values of an earlier event out of the unused fields. On
    // failure out may be partly filled.
    out = GameEvent();
    ByteReader reader(data, size);
    uint8_t kind, eventKind;
    if (!reader.readU8(kind) || !reader.readU8(eventKind) || !reader.readU32(out.tick))
        return DecodeStatus::Truncated;
    // Tested before the cast below, so readBody sees only kinds 1 to 5. A kind added after
    // MatchEnd must move the upper bound.
    if (kind != uint8_t(MessageKind::Event) || eventKind < uint8_t(GameEventKind::Join) ||
        eventKind > uint8_t(GameEventKind::MatchEnd))
        return DecodeStatus::Malformed;
    out.kind = GameEventKind(eventKind);
    return readBody(reader, out);
}
