// SPDX-License-Identifier: MIT
// tgaImage.cpp -- the TGA header check, the pixel block and the blue-red exchange
#include "assets/tgaImage.h"

#include "assets/ByteReader.h"
#include "assets/fileBytes.h"
#include "platform/regularFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h> // the 24-bit exchange, sixteen pixels at a time
#endif

namespace {

// No ID field, no colour map, type 2 (uncompressed true-colour), origin (0, 0).
constexpr uint8_t kHeaderTemplate[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Checks the 18-byte header at data and takes the image's size from it. On Decoded, pixelBytes
// is the size of the pixel block it announces (up to 65535 x 65535 x 4, so 64-bit).
TgaStatus readHeader(const uint8_t* data, size_t size, TgaImage& image, uint64_t& pixelBytes) {
    image = TgaImage{};
    if (size < sizeof kHeaderTemplate ||
        std::memcmp(data, kHeaderTemplate, sizeof kHeaderTemplate) != 0)
        return TgaStatus::BadHeader;
    ByteReader fields(data + sizeof kHeaderTemplate, size - sizeof kHeaderTemplate);
    uint16_t width = 0, height = 0;
    uint8_t depth = 0, descriptor = 0; // the descriptor's origin and alpha bits are not looked at
    if (!fields.readU16(width) || !fields.readU16(height) || !fields.readU8(depth) ||
        !fields.readU8(descriptor))
        return TgaStatus::BadHeader;
    image.width = width;
    image.height = height;
    image.depth = depth;
    if (width == 0 || height == 0 || (depth != 24 && depth != 32))
        return TgaStatus::Unsupported;
    pixelBytes = uint64_t(depth / 8) * height * width;
    if (pixelBytes > SIZE_MAX)
        return TgaStatus::Unsupported;
    return TgaStatus::Decoded;
}

// Blue-green-red-alpha to red-green-blue-alpha, a pixel a 32-bit word: the compiler turns the
// loop into vector code.
void swapInWords(uint8_t* pixels, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i) {
        uint32_t v;
        std::memcpy(&v, pixels + 4 * i, 4);
        v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        std::memcpy(pixels + 4 * i, &v, 4);
    }
}

// Blue-green-red to red-green-blue for pixels first to count - 1, four pixels (12 bytes) at a
// time in two words, the last ones byte by byte.
void swapTriplesInWords(uint8_t* pixels, size_t first, size_t count) {
    size_t i = first;
    for (uint8_t* p = pixels + 3 * i; i + 4 <= count; i += 4, p += 12) {
        uint64_t a; // pixels 0 and 1, and the first two bytes of pixel 2
        uint32_t b; // the last byte of pixel 2, and pixel 3
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + 8, 4);
        const uint64_t front = (a & 0xFF0000FF0000FF00u) | ((a >> 16) & 0x00000000FF0000FFu) |
                               ((a << 16) & 0x0000FF0000FF0000u) | (uint64_t(b & 0xFFu) << 48);
        const uint32_t back = uint32_t((a >> 48) & 0xFFu) | ((b >> 16) & 0xFF00u) |
                              (b & 0xFF0000u) | ((b << 16) & 0xFF000000u);
        std::memcpy(p, &front, 8);
        std::memcpy(p + 8, &back, 4);
    }
    for (uint8_t* p = pixels + 3 * i; i < count; ++i, p += 3)
        std::swap(p[0], p[2]);
}

#if defined(__SSE2__)
// The bytes of a 16-byte lane that starts at byte first of a 48-byte block and whose place in
// their pixel is part (0 blue, 1 green, 2 red).
__m128i pixelPartMask(int first, int part) {
    alignas(16) uint8_t mask[16];
    for (int i = 0; i < 16; ++i)
        mask[i] = (first + i) % 3 == part ? 0xFF : 0;
    return _mm_load_si128(reinterpret_cast<const __m128i*>(mask));
}

// Sixteen pixels (48 bytes, three lanes) at a time: each lane shifted two bytes either way,
// with the bytes that cross from its neighbour, gives every byte's partner. A pixel's first
// place takes the byte two on (its red), its last place the byte two back (its blue), and the
// middle keeps its green.
void swapInTriples(uint8_t* pixels, size_t count) {
    const __m128i blue[3] = {pixelPartMask(0, 0), pixelPartMask(16, 0), pixelPartMask(32, 0)};
    const __m128i green[3] = {pixelPartMask(0, 1), pixelPartMask(16, 1), pixelPartMask(32, 1)};
    const __m128i red[3] = {pixelPartMask(0, 2), pixelPartMask(16, 2), pixelPartMask(32, 2)};
    size_t i = 0;
    for (uint8_t* p = pixels; i + 16 <= count; i += 16, p += 48) {
        __m128i* lane = reinterpret_cast<__m128i*>(p);
        const __m128i v[3] = {_mm_loadu_si128(lane), _mm_loadu_si128(lane + 1),
                              _mm_loadu_si128(lane + 2)};
        const __m128i ahead[3] = {_mm_or_si128(_mm_srli_si128(v[0], 2), _mm_slli_si128(v[1], 14)),
                                  _mm_or_si128(_mm_srli_si128(v[1], 2), _mm_slli_si128(v[2], 14)),
                                  _mm_srli_si128(v[2], 2)};
        const __m128i behind[3] = {_mm_slli_si128(v[0], 2),
                                   _mm_or_si128(_mm_slli_si128(v[1], 2), _mm_srli_si128(v[0], 14)),
                                   _mm_or_si128(_mm_slli_si128(v[2], 2), _mm_srli_si128(v[1], 14))};
        for (int k = 0; k < 3; ++k)
            _mm_storeu_si128(lane + k,
                             _mm_or_si128(_mm_and_si128(v[k], green[k]),
                                          _mm_or_si128(_mm_and_si128(ahead[k], blue[k]),
                                                       _mm_and_si128(behind[k], red[k]))));
    }
    swapTriplesInWords(pixels, i, count);
}
#else
void swapInTriples(uint8_t* pixels, size_t count) {
    swapTriplesInWords(pixels, 0, count);
}
#endif

// Blue-green-red(-alpha) to red-green-blue(-alpha). Works on the raw bytes: writes through the
// vector's element type would make the compiler read its size again after every byte.
void swapRedAndBlue(TgaImage& image) {
    const size_t stride = size_t(image.depth / 8);
    const size_t pixelCount = image.pixels.size() / stride;
    if (stride == 4)
        swapInWords(image.pixels.data(), pixelCount);
    else
        swapInTriples(image.pixels.data(), pixelCount);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

TgaStatus decodeTga(const uint8_t* data, size_t size, TgaImage& image) {
    uint64_t pixelBytes = 0;
    const TgaStatus status = readHeader(data, size, image, pixelBytes);
    if (status != TgaStatus::Decoded)
        return status;
    if (size - kTgaHeaderSize < pixelBytes)
        return TgaStatus::Unsupported;
    const uint8_t* pixels = data + kTgaHeaderSize;
    image.pixels.assign(pixels, pixels + pixelBytes);
    swapRedAndBlue(image);
    return TgaStatus::Decoded;
}

TgaStatus readTgaFile(const char* path, TgaImage& image) {
    image = TgaImage{};
    const CheckedFile checked = openRegularFile(path);
    std::unique_ptr<std::FILE, FileCloser> file(checked.file);
    if (!file)
        return checked.problem == FileProblem::Missing || checked.problem == FileProblem::Unreadable
                   ? TgaStatus::CannotOpen
                   : TgaStatus::NotAFile;
    try {
        std::vector<uint8_t> header;
        appendFileBytes(file.get(), kTgaHeaderSize, header);
        uint64_t pixelBytes = 0;
        const TgaStatus status = readHeader(header.data(), header.size(), image, pixelBytes);
        if (status != TgaStatus::Decoded)
            return status;
        appendFileBytes(file.get(), size_t(pixelBytes), image.pixels);
        if (image.pixels.size() < pixelBytes) {
            image.pixels = {};
            return TgaStatus::Unsupported;
        }
    } catch (const std::bad_alloc&) {
        image.pixels = {};
        return TgaStatus::Unsupported;
    }
    swapRedAndBlue(image);
    return TgaStatus::Decoded;
}

std::string tgaFailureMessage(TgaStatus status, const char* path) {
    switch (status) {
    case TgaStatus::CannotOpen:
        return std::string("Could not load texture file ") + path + "!!";
    case TgaStatus::NotAFile:
        return std::string("Could not load texture file ") + path + " (" +
               fileProblemText(examinePath(path)) + ")!!";
    case TgaStatus::BadHeader:
        return std::string("Error in texture file ") + path + "!!";
    case TgaStatus::Decoded:
    case TgaStatus::Unsupported:
        break;
    }
    return "";
}
