// SPDX-License-Identifier: MIT
// RivalRandom.cpp -- SplitMix64: tiny, fast and well mixed, enough for spawn points and weapons
#include "flight/RivalRandom.h"

void RivalRandom::reseed(uint32_t seed) {
    // A fixed offset keeps the rivals' sequence unrelated to rand()'s for the same seed.
    state_ = uint64_t(seed) ^ 0x5EED5EED5EED5EEDull;
}

uint32_t RivalRandom::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 32);
}

float RivalRandom::unit() {
    return float(next() >> 8) * (1.0f / 16777216.0f); // 24 bits: every value exact in a float
}

float RivalRandom::range(float lo, float hi) {
    return lo + (hi - lo) * unit();
}

int RivalRandom::below(int n) {
    return n > 0 ? int(next() % uint32_t(n)) : 0;
}
