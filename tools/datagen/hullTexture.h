// SPDX-License-Identifier: MIT
// hullTexture.h -- the ships' skin, Images/titanium.tga
#pragma once

#include <cstdint>

#include "Image.h"

// Brushed titanium, 512 x 512, opaque, light enough for the team colour that tints it. Every hull
// triangle shows the image's corner triangle (0, 0), (0, 1), (1, 0); the ship meshes put each
// quad's diagonal on the s = 0 edge, so faint panel seams with rivets run along the other two
// edges (t = 0 and the long edge) and the brushing runs along s, the same way on both halves.
Image makeHullTexture(uint64_t seed);
