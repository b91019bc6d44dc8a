// SPDX-License-Identifier: MIT
// wireFormat.h -- the values every message is built of, beyond plain little-endian integers:
// signed 16-bit values, variable-length signed differences, bounded names
#pragma once

#include "assets/ByteReader.h"
#include "net/ByteWriter.h"

#include <cstdint>
#include <string>

// What a decoder makes of a message. Truncated: a read needed more bytes than the message holds.
// Malformed: the bytes are all there but a value is out of its range, a count beyond its limit,
// or bytes are left over after the last field.
enum class DecodeStatus { Ok, Truncated, Malformed };

bool readI16(ByteReader& reader, int16_t& value);

// A signed difference as a zig-zag varint: 1 byte for |d| < 64, at most 5 bytes for any int32.
void writeDelta(ByteWriter& writer, int32_t delta);
// False (nothing usable) when the bytes run out, or when the varint is longer than 5 bytes or
// holds more than 32 bits; in that case malformed says which of the two it was.
bool readDelta(ByteReader& reader, int32_t& delta, bool& malformed);

// A name: one length byte, then the bytes. The writer writes at most kMaxNameBytes of it.
void writeName(ByteWriter& writer, const std::string& name);
// Truncated when the bytes are not there; Malformed when the length is beyond kMaxNameBytes or
// the name is not a valid player name (isValidPlayerName).
DecodeStatus readName(ByteReader& reader, std::string& name);

// Ok when nothing is left to read, Malformed when bytes are left over.
DecodeStatus expectEnd(const ByteReader& reader);
