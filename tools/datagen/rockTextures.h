// SPDX-License-Identifier: MIT
// rockTextures.h -- the three asteroid skins, Images/ast01.tga to ast03.tga
#pragma once

#include <cstdint>

#include "Image.h"

// variant 0 grey, 1 brown-grey, 2 dark basalt; 256 x 256, opaque. Bright on purpose: the game
// multiplies them by the asteroid tint (0.36, 0.34, 0.28). Fine, even grain, so the seams where
// neighbouring triangles show the image's corner triangle in different turns do not stand out.
Image makeRockTexture(int variant, uint64_t seed);
