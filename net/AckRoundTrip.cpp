// SPDX-License-Identifier: MIT
// AckRoundTrip.cpp -- the round trips kept, their median
#include "net/AckRoundTrip.h"

#include <algorithm>

// Keeps the newest round trips in a ring, overwriting the oldest, and picks the median from a
// copy.
void AckRoundTrip::acknowledged(uint32_t sentTick, uint32_t nowTick) {
    if (sentTick > nowTick)
        return;
    samples_[count_ % kSamples] = nowTick - sentTick;
    ++count_;
}

uint32_t AckRoundTrip::steps() const {
    const size_t held = std::min(count_, kSamples);
    if (held == 0)
        return 0;
    std::array<uint32_t, kSamples> sorted = samples_;
    // Only filled slots take part; an even count gives the upper middle: 4 and 6 yield 6.
    std::nth_element(sorted.begin(), sorted.begin() + long(held / 2), sorted.begin() + long(held));
    return sorted[held / 2];
}
