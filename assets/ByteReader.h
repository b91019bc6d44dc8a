// SPDX-License-Identifier: MIT
// ByteReader.h -- little-endian values out of a byte buffer, never past its end
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads from a borrowed buffer front to back. Every read either takes all the bytes it needs and
// returns true, or takes nothing, leaves the value untouched and returns false. Values are put
// together from single bytes (memcpy, then shifts), so neither the host's byte order nor the
// buffer's alignment matters.
class ByteReader final {
  public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t position() const { return position_; }                // bytes read so far
    size_t remaining() const { return size_ - position_; }       // bytes still to read
    const uint8_t* current() const { return data_ + position_; } // the next unread byte

    bool readU8(uint8_t& value) { return readBytes(&value, 1); }
    bool readU16(uint16_t& value) {
        uint8_t b[2];
        if (!readBytes(b, sizeof b))
            return false;
        value = static_cast<uint16_t>(b[0] | b[1] << 8);
        return true;
    }
    bool readU32(uint32_t& value) {
        uint8_t b[4];
        if (!readBytes(b, sizeof b))
            return false;
        value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool readI32(int32_t& value) {
        uint32_t bits;
        if (!readU32(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    bool readF32(float& value) { // IEEE 754 single precision
        uint32_t bits;
        if (!readU32(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    bool readBytes(void* out, size_t count) {
        if (count > remaining())
            return false;
        std::memcpy(out, data_ + position_, count);
        position_ += count;
        return true;
    }
    bool skip(size_t count) {
        if (count > remaining())
            return false;
        position_ += count;
        return true;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};
