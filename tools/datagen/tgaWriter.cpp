// SPDX-License-Identifier: MIT
// tgaWriter.cpp -- the 18-byte TGA header and the pixel block, nothing else (no footer)
#include "tgaWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "noise.h"

// Builds the complete TGA image in memory, header then pixels, and writes it with one fwrite. Each
// channel passes through toByte, which scales to 0..255, rounds by adding 0.5 and flooring, then
// clamps: 0.5 gives floor(128.0) = 128, and 1.2 gives 306, cut to 255.
static uint8_t toByte(float v, float offset) {
    float s = std::floor(v * 255.0f + 0.5f + offset);
    return uint8_t(s < 0 ? 0 : (s > 255 ? 255 : s));
}

bool writeTga(const std::string& path, const Image& image, int bits, bool dither) {
    const int w = image.width(), h = image.height(), bytesPerPixel = bits / 8;
    // The vector starts zeroed, so header bytes not set below stay 0. Starting with size_t(w)
    // keeps the product out of int.
    std::vector<uint8_t> bytes(18 + size_t(w) * h * bytesPerPixel);
    bytes[2] = 2; // uncompressed true-colour
    // Sizes go low byte first: a width of 640 becomes 128, 2.
    bytes[12] = uint8_t(w & 0xFF);
    bytes[13] = uint8_t(w >> 8);
    bytes[14] = uint8_t(h & 0xFF);
    bytes[15] = uint8_t(h >> 8);
    bytes[16] = uint8_t(bits);
    bytes[17] = bits == 32 ? 8 : 0; // alpha bits; origin bits clear: bottom-left, rows bottom-up
    size_t o = 18;
    for (int row = 0; row < h; ++row) {
        for (int x = 0; x < w; ++x) {
            const Pixel& p = image.at(x, row);
            float d[3] = {0, 0, 0};
            if (dither)
                for (int c = 0; c < 3; ++c)
                    d[c] = hashUnit(uint32_t(x), uint32_t(row), uint32_t(c)) - 0.5f;
            bytes[o++] = toByte(p.b, d[2]);
            bytes[o++] = toByte(p.g, d[1]);
            bytes[o++] = toByte(p.r, d[0]);
            if (bytesPerPixel == 4)
                bytes[o++] = toByte(p.a, 0);
        }
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "skarvion_datagen: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the expression, so the file is closed even after a short write.
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "skarvion_datagen: writing %s failed\n", path.c_str());
    return ok;
}
