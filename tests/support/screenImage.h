// SPDX-License-Identifier: MIT
// screenImage.h -- the framebuffer read back at once, and where on it something was drawn
#pragma once

#include "platform/gl.h"
#include "tests/support/pixels.h"

#include <algorithm>
#include <functional>
#include <vector>

struct ScreenImage {
    int width = 0, height = 0;
    std::vector<Rgba> pixels; // bottom row first, as GL numbers them
    Rgba at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The width x height pixels from the bottom-left corner of the current read buffer.
inline ScreenImage readScreen(int width, int height) {
    std::vector<GLubyte> bytes(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    ScreenImage image{width, height, {}};
    for (size_t i = 0; i < bytes.size(); i += 4)
        image.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
    return image;
}

inline bool notBlack(const Rgba& c) {
    return c.r > 16 || c.g > 16 || c.b > 16;
}

// The pixels of a rectangle that pass a test: how many, and their bounding box (inclusive).
struct Ink {
    int count = 0;
    int left = 0, bottom = 0, right = -1, top = -1;
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

// Over [x0, x1) x [y0, y1), clipped to the image.
inline Ink findInk(const ScreenImage& image, int x0, int y0, int x1, int y1,
                   const std::function<bool(const Rgba&)>& inked = notBlack) {
    Ink ink;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) {
            if (!inked(image.at(x, y)))
                continue;
            if (ink.count++ == 0) {
                ink.left = ink.right = x;
                ink.bottom = ink.top = y;
            }
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::min(ink.bottom, y);
            ink.top = std::max(ink.top, y);
        }
    return ink;
}

inline Ink findInk(const ScreenImage& image) {
    return findInk(image, 0, 0, image.width, image.height);
}
