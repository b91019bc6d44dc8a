// SPDX-License-Identifier: MIT
// ByteWriter.h -- little-endian values appended to a message, never past its limit
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Appends to an owned buffer of at most limit bytes. A write that does not fit writes nothing and
// sets failed(), and every later write is refused too, so an encoder checks once at the end.
class ByteWriter final {
  public:
    explicit ByteWriter(size_t limit) : limit_(limit) {}

    bool failed() const { return failed_; }
    size_t size() const { return bytes_.size(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> take() { return std::move(bytes_); }

    void writeU8(uint8_t value) { writeBytes(&value, 1); }
    void writeU16(uint16_t value) {
        const uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
        writeBytes(b, sizeof b);
    }
    void writeI16(int16_t value) {
        uint16_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        writeU16(bits);
    }
    void writeU32(uint32_t value) {
        const uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
        writeBytes(b, sizeof b);
    }
    void writeI32(int32_t value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        writeU32(bits);
    }
    void writeBytes(const void* data, size_t count) {
        if (failed_ || count > limit_ - bytes_.size()) {
            failed_ = true;
            return;
        }
        const uint8_t* from = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), from, from + count);
    }

  private:
    std::vector<uint8_t> bytes_;
    size_t limit_;
    bool failed_ = false;
};
