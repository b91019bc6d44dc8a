// SPDX-License-Identifier: MIT
// gameSeed_test.cpp -- which texts name a seed
#include "match/gameSeed.h"

#include <gtest/gtest.h>

// Feeds parseSeed a table of texts: plain digits name a seed up to 4294967295, leading zeros
// included, while a sign, a space, a letter or a larger number gives none.
TEST(ParseSeed, DecimalNumbersWithinThirtyTwoBitsOnly) {
    struct Case {
        const char* text;
        std::optional<uint32_t> seed;
    } cases[] = {
        {"0", 0u},
        {"42", 42u},
        {"007", 7u},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt}, // one past 32 bits
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseSeed(c.text), c.seed) << '"' << c.text << '"';
    // Null counts as no text and gets the same answer as the empty string.
    EXPECT_EQ(parseSeed(nullptr), std::nullopt);
}
