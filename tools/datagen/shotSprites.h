// SPDX-License-Identifier: MIT
// shotSprites.h -- the five shot images, drawn on camera-facing squares with alpha blending
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

struct ShotSprite {
    std::string fileName; // under Images/
    Image image;          // 128 x 128 RGBA; alpha falls softly to 0 well inside the border
};

// In weapon order: plasma (hot orange-magenta), energy (yellow-green), blue (electric blue),
// lightning (white core, violet jagged arcs), cool (cyan-teal).
std::vector<ShotSprite> makeShotSprites(uint64_t seed);
