// SPDX-License-Identifier: MIT
// matchLine_test.cpp -- a server's match in words, and that every one is a valid match line
#include "net/discovery.h"
#include "net/matchLine.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchLine, ModesAndLimitsInWords) {
    const struct {
        uint8_t mode;
        uint16_t kills, seconds;
        const char* words;
    } cases[] = {
        {0, 10, 0, "Free for all, 10 kills"},   {1, 5, 0, "Teams, 5 kills"},
        {1, 0, 300, "Teams, 5 minutes"},        {0, 0, 90, "Free for all, 90 seconds"},
        {7, 999, 0, "Free for all, 999 kills"}, {0, 0, 3600, "Free for all, 60 minutes"},
        {1, 0, 65535, "Teams, 65535 seconds"},
    };
    for (const auto& c : cases) {
        const std::string words = matchInWords(c.mode, c.kills, c.seconds);
        EXPECT_EQ(words, c.words);
        EXPECT_TRUE(isValidMatchLine(words)) << words;
    }
}

} // namespace
