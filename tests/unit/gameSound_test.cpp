// SPDX-License-Identifier: MIT
// gameSound_test.cpp -- which texts name a volume
#include "shell/gameSound.h"

#include <gtest/gtest.h>

// Checks that parseVolume takes bare digits from 0 to 100 and nothing else. 4294967296 is in the
// table because, cut to 32 bits, it would become 0, a valid volume.
TEST(ParseVolume, WholeNumbersFromZeroToOneHundredOnly) {
    struct Case {
        const char* text;
        std::optional<int> volume;
    } cases[] = {
        {"0", 0},
        {"80", 80},
        {"100", 100},
        {"007", 7},
        {"101", std::nullopt},
        {"4294967296", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"50%", std::nullopt},
        {" 50", std::nullopt},
        {"0.5", std::nullopt},
        {"loud", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseVolume(c.text), c.volume) << '"' << c.text << '"';
    // Null names no volume, just as the empty text does.
    EXPECT_EQ(parseVolume(nullptr), std::nullopt);
}
