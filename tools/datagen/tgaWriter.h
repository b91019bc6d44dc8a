// SPDX-License-Identifier: MIT
// tgaWriter.h -- writes an Image as an uncompressed true-colour Truevision TGA
#pragma once

#include <string>

#include "Image.h"

// Type 2, no ID field, no colour map, origin (0, 0), rows bottom-up as the Image holds them, pixels
// blue-green-red(-alpha). bits is 24 (alpha dropped) or 32. With dither, each channel gets a
// fixed per-texel offset of under half a step before rounding, which breaks up banding in faint
// gradients. Returns false, after a message on standard error, when the file cannot be written.
bool writeTga(const std::string& path, const Image& image, int bits, bool dither = false);
