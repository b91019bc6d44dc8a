// SPDX-License-Identifier: MIT
// clock.cpp -- the millisecond tick on the POSIX monotonic clock
#include "platform/clock.h"

#include <ctime>

uint32_t tickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms = uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u;
    return uint32_t(ms); // keeps the low 32 bits: the counter wraps
}
