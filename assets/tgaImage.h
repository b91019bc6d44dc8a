// SPDX-License-Identifier: MIT
// tgaImage.h -- uncompressed true-colour TGA images decoded to RGB or RGBA bytes, without GL
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kTgaHeaderSize = 18;

struct TgaImage {
    int width = 0;  // pixels, 1 to 65535
    int height = 0; // pixels, 1 to 65535
    int depth = 0;  // bits per pixel: 24 (RGB) or 32 (RGBA)
    // width x height x depth/8 bytes, red first in each pixel, rows in the order the file stores
    // them (no flip for either origin); alpha as stored.
    std::vector<uint8_t> pixels;
};

enum class TgaStatus {
    Decoded,
    CannotOpen,  // the file cannot be opened
    NotAFile,    // a folder, FIFO, device or link loop stands at the path: not read
    BadHeader,   // header shorter than 18 bytes, or not a plain uncompressed true-colour image
                 // (ID field, colour map, image type other than 2, non-zero origin)
    Unsupported, // zero width or height, depth other than 24 or 32, pixel block shorter than the
                 // header claims, or too large to hold: the loader says nothing about these
};

// Decodes a whole TGA file held in memory (data: size bytes, borrowed). On Decoded image holds
// the picture. On Unsupported it holds the header's width, height and depth but no pixels; on
// BadHeader it is empty. The size the header claims is checked against size before anything is
// allocated, so a short file claiming a huge image costs nothing.
TgaStatus decodeTga(const uint8_t* data, size_t size, TgaImage& image);

// Reads and decodes the TGA file at path as decodeTga does, reading no more of the file than the
// header promises and allocating only as the bytes arrive.
TgaStatus readTgaFile(const char* path, TgaImage& image);

// The line the texture loader writes to standard error for a failed status, without its newline;
// "" for the failures it passes over in silence (and for Decoded).
std::string tgaFailureMessage(TgaStatus status, const char* path);

// The same, with a line for those failures too, made from the header image holds after the
// failed read: an image that is not 24- or 32-bit or has no pixels, or one cut short.
std::string tgaFailureMessage(TgaStatus status, const char* path, const TgaImage& image);
