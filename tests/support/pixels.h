// SPDX-License-Identifier: MIT
// pixels.h -- reading back what GL drew
#pragma once

#include <cstdint>
#include <ostream>

struct Rgba {
    int r, g, b, a; // 0 to 255
};
std::ostream& operator<<(std::ostream& out, const Rgba& colour);

// The pixel at window coordinates (x, y), origin bottom left, from the current read buffer.
Rgba readPixel(int x, int y);

// True when every channel of a is within tolerance of b.
bool nearColour(const Rgba& a, const Rgba& b, int tolerance = 3);
