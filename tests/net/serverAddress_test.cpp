// SPDX-License-Identifier: MIT
// serverAddress_test.cpp -- "HOST[:PORT]": what is taken and what is refused
#include "net/serverAddress.h"

#include <gtest/gtest.h>

namespace {

// Runs parseServerAddress over a table of texts, with 26277 passed as the port to use when the
// text names none. Accepted rows check the host and port written out; refused rows check that
// neither output was touched. The host's length limit is tested apart from the table, on both
// sides of its edge.
TEST(ServerAddress, HostsAndPorts) {
    const struct {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    } cases[] = {
        {"127.0.0.1", true, "127.0.0.1", 26277},
        {"127.0.0.1:30000", true, "127.0.0.1", 30000},
        {"belt-base.example_1", true, "belt-base.example_1", 26277},
        {"localhost:1", true, "localhost", 1},
        {"localhost:65535", true, "localhost", 65535},
        {"", false, "", 0},
        {":26277", false, "", 0},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:123456", false, "", 0},
        {"host:12a", false, "", 0},
        {"host:-1", false, "", 0},
        {"[::1]:26277", false, "", 0},
        {"a b", false, "", 0},
        {"host;rm -rf /", false, "", 0},
        {"host:1:2", false, "", 0},
        {"%s%n", false, "", 0},
    };
    for (const auto& c : cases) {
        // These starting values match no row's result, so a parser that writes the host before it
        // refuses the port, as in "host:0", would be caught.
        std::string host = "untouched";
        uint16_t port = 7;
        EXPECT_EQ(parseServerAddress(c.text, 26277, host, port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        } else {
            EXPECT_EQ(host, "untouched") << c.text;
            EXPECT_EQ(port, 7) << c.text;
        }
    }
    std::string host;
    uint16_t port = 0;
    // 253 characters is the longest host taken.
    EXPECT_FALSE(parseServerAddress(std::string(254, 'a'), 26277, host, port)) << "too long";
    EXPECT_TRUE(parseServerAddress(std::string(253, 'a'), 26277, host, port));
}

} // namespace
