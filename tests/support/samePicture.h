// SPDX-License-Identifier: MIT
// samePicture.h -- one frame of the game drawn by either path, and the pixels two pictures
// differ in above the HUD strip (whose texts follow the clock)
#pragma once

#include "view/drawMode.h"
#include "shell/frameLoop.h"
#include "tests/support/screenImage.h"

#include <cstdlib>

constexpr int kHudStripRows = 70;
constexpr int kSamePictureTolerance = 2; // of 255 a channel: lighting rounded another way

inline ScreenImage frameBy(bool fast, int width, int height) {
    setFastDrawing(fast);
    drawFrame();
    glFinish();
    ScreenImage image = readScreen(width, height);
    setFastDrawing(true);
    return image;
}

inline bool pixelsDiffer(const Rgba& a, const Rgba& b) {
    return std::abs(a.r - b.r) > kSamePictureTolerance ||
           std::abs(a.g - b.g) > kSamePictureTolerance ||
           std::abs(a.b - b.b) > kSamePictureTolerance;
}

inline int differingAboveStrip(const ScreenImage& a, const ScreenImage& b) {
    int count = 0;
    for (int y = kHudStripRows; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            count += pixelsDiffer(a.at(x, y), b.at(x, y));
    return count;
}

// At most one in ten thousand of the pixels above the strip.
inline int mostDiffering(int width, int height) {
    return width * (height - kHudStripRows) / 10000;
}
