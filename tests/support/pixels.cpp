// SPDX-License-Identifier: MIT
// pixels.cpp -- pixel read-back
#include "tests/support/pixels.h"

#include "platform/gl.h"

#include <cstdlib>

// Reads single pixels back from GL as ints and compares them channel by channel, alpha included;
// the stream operator prints a colour as text.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

Rgba readPixel(int x, int y) {
    // Zeroed so that a failed read gives transparent black, not garbage.
    GLubyte p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

bool nearColour(const Rgba& a, const Rgba& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}
