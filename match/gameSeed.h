// SPDX-License-Identifier: MIT
// gameSeed.h -- the seed of the game's random draws: the tick, or SKARVION_SEED when it is set
#pragma once

#include <cstdint>
#include <optional>

constexpr const char* kSeedVariable = "SKARVION_SEED";

// The seed a text names: a decimal number 0 to 4294967295, nothing else (no sign, no spaces, no
// trailing characters). No value for anything else.
std::optional<uint32_t> parseSeed(const char* text);

// SKARVION_SEED's value when it is set and valid, else the tick. A value that is set but not a
// seed is reported once on stderr and the tick is used. Read once; later calls return the same.
uint32_t gameSeed();

// Before the first gameSeed call: the seed it returns from then on, whatever SKARVION_SEED says
// (a connected game takes its server's, so its rock field is the server's).
void useGameSeed(uint32_t seed);
