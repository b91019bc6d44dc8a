// SPDX-License-Identifier: MIT
// hudStrip.h -- the HUD's bottom strip, Images/hud1.tga
#pragma once

#include <cstdint>

#include "Image.h"

// 1024 x 64 RGBA: a dark brushed-metal panel with a thin bright edge along its top. The HUD draws
// texture row t = 0 (the first row stored) at the top of its 70-pixel strip, so the image is
// made top row first. Its rows 0 and 63 are alike and its ends uniform, because GL's default
// wrap-around filtering blends them where the strip's edges are drawn.
Image makeHudStrip(uint64_t seed);
