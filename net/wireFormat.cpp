// SPDX-License-Identifier: MIT
// wireFormat.cpp -- signed values, varint differences and names on the wire
#include "net/wireFormat.h"

#include "net/playerName.h"
#include "net/protocol.h"

#include <cstring>

namespace {
constexpr int kMaxVarintBytes = 5; // 7 bits a byte: 35 bits hold 32
} // namespace

// Reads the bits unsigned and copies them over unchanged, so 0xfffe becomes -2; value keeps its
// old content on failure.
bool readI16(ByteReader& reader, int16_t& value) {
    uint16_t bits;
    if (!reader.readU16(bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

void writeDelta(ByteWriter& writer, int32_t delta) {
    // Zig-zag: small magnitudes of either sign become small unsigned numbers.
    uint32_t bits;
    std::memcpy(&bits, &delta, sizeof bits);
    // The shift is done on unsigned bits, as the sign bit would be lost from a signed one. -3
    // becomes 5 and 3 becomes 6.
    uint32_t zigzag = (bits << 1) ^ (delta < 0 ? 0xffffffffu : 0u);
    // Low seven bits go first, with the top bit set while more follow: a delta of 300 is zigzag
    // 600, sent as 0xd8 0x04.
    while (zigzag >= 0x80) {
        writer.writeU8(uint8_t(zigzag | 0x80));
        zigzag >>= 7;
    }
    writer.writeU8(uint8_t(zigzag));
}

bool readDelta(ByteReader& reader, int32_t& delta, bool& malformed) {
    malformed = false;
    // 64 bits wide because the fifth byte is shifted by 28 and can reach bit 34; in 32 bits the
    // excess would vanish before the range check below.
    uint64_t zigzag = 0;
    for (int index = 0; index < kMaxVarintBytes; ++index) {
        uint8_t byte;
        if (!reader.readU8(byte))
            return false;
        zigzag |= uint64_t(byte & 0x7f) << (7 * index);
        if ((byte & 0x80) == 0) {
            if (zigzag > 0xffffffffu) {
                malformed = true;
                return false;
            }
            // Undoes the zig-zag: 5 gives 2 with all bits flipped, which is -3.
            const uint32_t bits = uint32_t(zigzag >> 1) ^ (0u - uint32_t(zigzag & 1));
            std::memcpy(&delta, &bits, sizeof delta);
            return true;
        }
    }
    malformed = true; // a sixth byte would be needed: no int32 is written that long
    return false;
}

void writeName(ByteWriter& writer, const std::string& name) {
    const size_t length = name.size() < kMaxNameBytes ? name.size() : kMaxNameBytes;
    writer.writeU8(uint8_t(length));
    writer.writeBytes(name.data(), length);
}

DecodeStatus readName(ByteReader& reader, std::string& name) {
    uint8_t length;
    if (!reader.readU8(length))
        return DecodeStatus::Truncated;
    // Must come before the read, since bytes has room for kMaxNameBytes and no more.
    if (length > kMaxNameBytes)
        return DecodeStatus::Malformed;
    char bytes[kMaxNameBytes];
    if (!reader.readBytes(bytes, length))
        return DecodeStatus::Truncated;
    // Assigned before the validity check, so name may hold a rejected value unless the result is
    // Ok.
    name.assign(bytes, length);
    return isValidPlayerName(name) ? DecodeStatus::Ok : DecodeStatus::Malformed;
}

DecodeStatus expectEnd(const ByteReader& reader) {
    return reader.remaining() == 0 ? DecodeStatus::Ok : DecodeStatus::Malformed;
}
