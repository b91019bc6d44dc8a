// SPDX-License-Identifier: MIT
// lanServerSearch_test.cpp -- the Join screen's search: SKARVION_DISCOVERY_ADDRESS taken apart,
// a server's responder on 127.0.0.1 found through it (never a broadcast), and a bad value that
// asks nobody
#include "net/enetLibrary.h"
#include "shell/lanServerSearch.h"
#include "tests/support/ScopedVariable.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

// Tries the discovery address parser on its own, then a whole search that takes its target from
// the environment variable. In the second test a responder on loopback and the search take turns
// on one thread, so no other process has to run. The variable is set before the search is made,
// and a value that does not parse must make the query fail with an error.
TEST(LanServerSearch, TheAddressIsADottedOneWithAPort) {
    const struct {
        const char* text;
        bool ok;
        const char* address;
        uint16_t port;
    } cases[] = {
        {"127.0.0.1", true, "127.0.0.1", kDiscoveryPort},
        {"127.0.0.2:4000", true, "127.0.0.2", 4000},
        {"10.0.0.255:65535", true, "10.0.0.255", 65535},
        {"localhost", false, "", 0}, // a name would be resolved: only dotted addresses
        {"127.0.0.1:0", false, "", 0},
        {"127.0.0.1:70000", false, "", 0},
        {"127.0.0.256", false, "", 0},
        {"", false, "", 0},
        {"[::1]:26278", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string address = "untouched";
        uint16_t port = 1;
        EXPECT_EQ(parseDiscoveryAddress(c.text, address, port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(address, c.address) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        } else {
            EXPECT_EQ(address, "untouched") << c.text;
            EXPECT_EQ(port, 1) << c.text;
        }
    }
}

TEST(LanServerSearch, FindsAServerAtTheGivenAddress) {
    DiscoveryResponder responder;
    std::string error;
    // Port 0 leaves the choice of a free port to the system, so the number is read back for the
    // variable.
    ASSERT_TRUE(responder.open("127.0.0.1", 0, error)) << error;
    const std::string where = "127.0.0.1:" + std::to_string(responder.port());
    const ScopedVariable variable(kDiscoveryAddressVariable, where.c_str());
    LanServerSearch search;
    DiscoveredServer self;
    self.port = 26277;
    self.name = "Loopback";
    self.match = "Teams, 20 kills";
    self.players = 3;
    self.maxPlayers = 8;
    const uint64_t until = monotonicMs() + 20000; // generous: the machine may be busy
    while (search.found().empty() && monotonicMs() < until) {
        ASSERT_TRUE(search.query(error)) << error;
        responder.answer(self);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // ASSERT, because after a timeout the list is empty and the index below would be out of range.
    ASSERT_EQ(search.found().size(), 1u);
    const DiscoveredServer found = search.found()[0];
    EXPECT_EQ(found.address, "127.0.0.1");
    EXPECT_EQ(found.port, 26277);
    EXPECT_EQ(found.name, "Loopback");
    EXPECT_EQ(found.match, "Teams, 20 kills");
    EXPECT_EQ(found.players, 3);
    search.forget();
    EXPECT_TRUE(search.found().empty()) << "the screen opened again: the list anew";
}

TEST(LanServerSearch, ABadAddressAsksNobody) {
    const ScopedVariable variable(kDiscoveryAddressVariable, "127.0.0.1:x");
    LanServerSearch search;
    std::string error;
    EXPECT_FALSE(search.query(error)) << "no broadcast in place of a mistyped address";
    // The message has to name the variable, so the player learns which setting to correct.
    EXPECT_NE(error.find(kDiscoveryAddressVariable), std::string::npos) << error;
}
