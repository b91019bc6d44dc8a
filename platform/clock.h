// SPDX-License-Identifier: MIT
// clock.h -- the system's millisecond tick
#pragma once

#include <cstdint>

// Milliseconds since the system started, from the monotonic clock. Wraps like a 32-bit counter
// (after about 49.7 days). Never fails.
uint32_t tickCount();
