// SPDX-License-Identifier: MIT
// skyBox.h -- the six sky box images: deep space, stars and a faint nebula, seamless
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

struct SkyImage {
    std::string fileName; // under Images/
    Image image;          // 1024 x 1024, opaque
};

// One image per face of the game's sky box, in the order of its face table. Every texel shows
// the sky in the world direction the drawn box puts it at, texels just outside the drawn
// 0.001 .. 0.999 range included, so the faces meet without seams.
std::vector<SkyImage> makeSkyBox(uint64_t seed);
