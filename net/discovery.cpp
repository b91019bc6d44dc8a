// SPDX-License-Identifier: MIT
// discovery.cpp -- the discovery query and answer on the wire, read by bounded code
#include "net/discovery.h"

#include "net/playerName.h"
#include "net/protocol.h"
#include "net/wireFormat.h"

namespace {

// Builds and checks the two discovery datagrams as bytes in memory, without touching a socket.
// Query and answer share one header, which readHeader checks before either decoder reads further.
// The first check that fails sets the reason, so the order of the checks decides which kind of
// drop is reported. The answer's encoder and decoder hold the port and the player counts to the
// same limits.
constexpr uint8_t kQueryKind = 1;
constexpr uint8_t kAnswerKind = 2;
constexpr size_t kHeaderBytes = 4 + 1 + 2; // magic, kind, version

// Returns false so that a check can record its reason and leave in one statement; why may be null.
bool fail(DropKind kind, DropKind* why) {
    if (why)
        *why = kind;
    return false;
}

void writeHeader(ByteWriter& writer, uint8_t kind) {
    writer.writeU32(kDiscoveryMagic);
    writer.writeU8(kind);
    writer.writeU16(kProtocolVersion);
}

// Size, magic, kind and version of a datagram that should be a kind of at most limit bytes.
bool readHeader(ByteReader& reader, uint8_t kind, size_t limit, DropKind* why) {
    if (reader.remaining() == 0)
        return fail(DropKind::Empty, why);
    // Size is judged before any byte is read, so an 81-byte query is Oversized whatever it holds.
    if (reader.remaining() > limit)
        return fail(DropKind::Oversized, why);
    uint32_t magic;
    uint8_t got;
    uint16_t version;
    if (!reader.readU32(magic) || !reader.readU8(got) || !reader.readU16(version))
        return fail(DropKind::Truncated, why);
    // Magic comes before kind and version, so a foreign datagram counts as Malformed rather than
    // as another version of this protocol.
    if (magic != kDiscoveryMagic)
        return fail(DropKind::Malformed, why);
    if (got != kind)
        return fail(DropKind::UnknownKind, why);
    if (version != kProtocolVersion)
        return fail(DropKind::WrongVersion, why);
    return true;
}

DecodeStatus readMatchLine(ByteReader& reader, std::string& line) {
    uint8_t length;
    if (!reader.readU8(length))
        return DecodeStatus::Truncated;
    // Bounds the read into the fixed buffer: a length of 49 stops here instead of overrunning its
    // 48 bytes.
    if (length > kMaxMatchLineBytes)
        return DecodeStatus::Malformed;
    char bytes[kMaxMatchLineBytes];
    if (!reader.readBytes(bytes, length))
        return DecodeStatus::Truncated;
    line.assign(bytes, length);
    // A length of 0 gets through the reads above and is refused here as an empty line.
    return isValidMatchLine(line) ? DecodeStatus::Ok : DecodeStatus::Malformed;
}

bool validAnswer(const DiscoveredServer& notice) {
    return notice.port != 0 && notice.maxPlayers > 0 && notice.players <= notice.maxPlayers &&
           isValidPlayerName(notice.name) && isValidMatchLine(notice.match);
}

} // namespace

bool isValidMatchLine(const std::string& line) {
    if (line.empty() || line.size() > kMaxMatchLineBytes)
        return false;
    // front and back need the empty check above to have run first.
    if (line.front() == ' ' || line.back() == ' ')
        return false;
    // Bytes from 0x80 up fail either way: where char is signed they are negative and fall below
    // the space, where it is unsigned they exceed the tilde.
    for (const char c : line)
        if (c < ' ' || c > '~') // control bytes, DEL and everything beyond ASCII
            return false;
    return true;
}

std::vector<uint8_t> encodeDiscoveryQuery() {
    ByteWriter writer(kDiscoveryQueryBytes);
    writeHeader(writer, kQueryKind);
    while (writer.size() < kDiscoveryQueryBytes)
        writer.writeU8(0);
    return writer.take();
}

bool isDiscoveryQuery(const uint8_t* data, size_t size, DropKind* why) {
    ByteReader reader(data, size);
    if (!readHeader(reader, kQueryKind, kDiscoveryQueryBytes, why))
        return false;
    // readHeader has already refused anything longer, so past this check the size is exact.
    if (size < kDiscoveryQueryBytes)
        return fail(DropKind::Truncated, why);
    // The reader stands just after the 7 header bytes, so this covers the 73 bytes of padding.
    for (const uint8_t* byte = reader.current(); byte != data + size; ++byte)
        if (*byte != 0)
            return fail(DropKind::Malformed, why);
    return true;
}

std::vector<uint8_t> encodeDiscoveryAnswer(const DiscoveredServer& notice) {
    if (!validAnswer(notice))
        return {};
    ByteWriter writer(kMaxDiscoveryAnswerBytes);
    writeHeader(writer, kAnswerKind);
    writer.writeU16(notice.port);
    writer.writeU8(notice.players);
    writer.writeU8(notice.maxPlayers);
    writeName(writer, notice.name);
    // The length fits a byte because validAnswer has held the line to 48.
    writer.writeU8(uint8_t(notice.match.size()));
    writer.writeBytes(notice.match.data(), notice.match.size());
    return writer.failed() ? std::vector<uint8_t>() : writer.take();
}

bool decodeDiscoveryAnswer(const uint8_t* data, size_t size, DiscoveredServer& out, DropKind* why) {
    ByteReader reader(data, size);
    if (!readHeader(reader, kAnswerKind, kMaxDiscoveryAnswerBytes, why))
        return false;
    // Filled locally and copied to out only at the end, so a failure halfway leaves the caller's
    // record unchanged.
    DiscoveredServer notice;
    if (!reader.readU16(notice.port) || !reader.readU8(notice.players) ||
        !reader.readU8(notice.maxPlayers))
        return fail(DropKind::Truncated, why);
    if (notice.port == 0 || notice.maxPlayers == 0 || notice.players > notice.maxPlayers)
        return fail(DropKind::Malformed, why);
    const DecodeStatus name = readName(reader, notice.name);
    if (name != DecodeStatus::Ok)
        return fail(name == DecodeStatus::Truncated ? DropKind::Truncated : DropKind::BadName, why);
    const DecodeStatus match = readMatchLine(reader, notice.match);
    if (match != DecodeStatus::Ok)
        return fail(failureKind(match), why);
    // Bytes left over after the match line make the whole answer Malformed.
    if (expectEnd(reader) != DecodeStatus::Ok)
        return fail(DropKind::Malformed, why);
    notice.address = out.address; // not on the wire: the receiver's to fill
    out = notice;
    return true;
}
