// SPDX-License-Identifier: MIT
// md5.cpp -- MD5 as RFC 1321 gives it, for test checksums only
#include "tests/support/md5.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Turns a buffer into its MD5 digest in one call. md5Hex feeds the full 64-byte blocks straight
// from the caller's memory, then copies the remainder into a padded tail and feeds that too. The
// four state words carry the result from block to block, so the blocks must go in order.
uint32_t rotateLeft(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// Each count lies between 4 and 23, so rotateLeft never shifts a 32-bit value by 32, which is
// undefined.
const int kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                         5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                         4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                         6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

void processBlock(const uint8_t* block, uint32_t state[4]) {
    static uint32_t sines[64];
    static bool ready = false;
    if (!ready) {
        for (int i = 0; i < 64; ++i)
            sines[i] = uint32_t(std::floor(std::fabs(std::sin(double(i + 1))) * 4294967296.0));
        ready = true;
    }
    // Built byte by byte, low byte first, whatever the host's order: 01 02 03 04 gives 0x04030201.
    uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 |
                   uint32_t(block[i * 4 + 2]) << 16 | uint32_t(block[i * 4 + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // d is kept here because the next line overwrites it before a can take it.
        const uint32_t next = d;
        d = c;
        c = b;
        b = b + rotateLeft(a + f + sines[i] + words[g], kShifts[i]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

std::string md5Hex(const uint8_t* data, size_t size) {
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    size_t whole = size - size % 64;
    for (size_t offset = 0; offset < whole; offset += 64)
        processBlock(data + offset, state);
    std::vector<uint8_t> tail(data + whole, data + size);
    tail.push_back(0x80);
    // With 55 bytes left over no zeros are needed; with 56 the tail grows to 120 and takes a
    // second block.
    while (tail.size() % 64 != 56)
        tail.push_back(0);
    const uint64_t bits = uint64_t(size) * 8;
    for (int i = 0; i < 8; ++i)
        tail.push_back(uint8_t(bits >> (8 * i)));
    for (size_t offset = 0; offset < tail.size(); offset += 64)
        processBlock(tail.data() + offset, state);
    char hex[33];
    // Each call's terminator is overwritten by the next pair; the last lands in hex[32].
    for (int i = 0; i < 16; ++i)
        std::snprintf(hex + 2 * i, 3, "%02x", unsigned(state[i / 4] >> (8 * (i % 4)) & 0xff));
    return std::string(hex, 32);
}
