// SPDX-License-Identifier: MIT
// RivalRandom.h -- the rivals' own random draws, apart from the C library's rand(), so a game
// without rivals draws exactly the numbers it always drew
#pragma once

#include <cstdint>

class RivalRandom final {
  public:
    explicit RivalRandom(uint32_t seed = 0) { reseed(seed); }

    void reseed(uint32_t seed);      // the same seed gives the same sequence, on every machine
    uint32_t next();                 // 32 uniform bits (SplitMix64, high half)
    float unit();                    // uniform in [0, 1)
    float range(float lo, float hi); // uniform in [lo, hi)
    int below(int n);                // uniform 0 to n - 1; 0 for n <= 0

  private:
    uint64_t state_ = 0;
};
