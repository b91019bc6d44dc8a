// SPDX-License-Identifier: MIT
// gameSeed.cpp -- the seed of the game's random draws
#include "match/gameSeed.h"

#include "platform/clock.h"

#include <cstdio>
#include <cstdlib>

std::optional<uint32_t> parseSeed(const char* text) {
    if (!text || *text == '\0')
        return std::nullopt;
    uint64_t value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9')
            return std::nullopt;
        value = value * 10 + uint64_t(*c - '0');
        if (value > UINT32_MAX)
            return std::nullopt; // also stops the loop from running on with a huge value
    }
    return uint32_t(value);
}

namespace {

uint32_t readSeed() {
    const char* text = std::getenv(kSeedVariable);
    if (!text)
        return tickCount();
    if (const std::optional<uint32_t> seed = parseSeed(text))
        return *seed;
    std::fprintf(stderr, "%s is not a number from 0 to 4294967295; using the clock\n",
                 kSeedVariable);
    return tickCount();
}

} // namespace

namespace {
std::optional<uint32_t> seedGiven; // useGameSeed's, before the first gameSeed
} // namespace

void useGameSeed(uint32_t seed) {
    seedGiven = seed;
}

uint32_t gameSeed() {
    static const uint32_t seed = seedGiven ? *seedGiven : readSeed();
    return seed;
}
