// SPDX-License-Identifier: MIT
// md5_test.cpp -- the tests' MD5 against the digests RFC 1321 lists
#include "tests/support/md5.h"

#include <gtest/gtest.h>

#include <string>

// Hashes four messages and compares each digest's hex text with the expected one; the empty
// message tests the padding alone, and the 80-character one is longer than a 64-byte MD5 block, so
// state must carry from block to block.
TEST(Md5, KnownDigests) {
    const struct {
        std::string message, digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(md5Hex(reinterpret_cast<const uint8_t*>(c.message.data()), c.message.size()),
                  c.digest)
            << c.message;
}
