// SPDX-License-Identifier: MIT
// tgaImage.cpp -- the TGA header check and the pixel block, its blue and red exchanged in one pass
#include "assets/tgaImage.h"

#include "assets/ByteReader.h"
#include "assets/fileBytes.h"
#include "platform/regularFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h> // the exchange by byte shuffles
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

// The exchange of red and blue, from `from` to `to`: the same place (in place) or apart, never
// partly overlapping. Every loop reads a whole pixel (or block of pixels) before it writes it.
// The portable loops take and put the bytes one by one, so the result does not depend on the
// host's byte order; the shuffles are x86 code and move bytes, not words.

#if defined(__x86_64__) || defined(__i386__)
// Sixteen bytes a step, each one's new place in the step given by a byte shuffle (SSSE3), which
// x86 processors of the last fifteen years all have; the others take the byte loop. (Each
// function is compiled for its instruction set alone and called only where the processor has it.)
__attribute__((target("ssse3"))) size_t exchangeQuadsSsse3(const uint8_t* from, uint8_t* to,
                                                           size_t count) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(to + 4 * i),
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * i)),
                             order));
    return i;
}

// The same, thirty-two bytes (eight pixels) a step with AVX2's shuffle, which works within each
// 16-byte half: a pixel never straddles the halves.
__attribute__((target("avx2"))) size_t exchangeQuadsAvx2(const uint8_t* from, uint8_t* to,
                                                         size_t count) {
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2,
                                           1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(to + 4 * i),
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 4 * i)),
                                order));
    return i;
}

// Five 24-bit pixels (15 bytes) a step through a 16-byte window. The window's last byte, the
// first of the next step's pixels, is written back as it was read, so the next step reads it
// unchanged even in place, and then writes its exchanged value.
__attribute__((target("ssse3"))) size_t exchangeTriplesSsse3(const uint8_t* from, uint8_t* to,
                                                             size_t count) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    size_t i = 0;
    for (; 3 * i + 16 <= 3 * count; i += 5)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(to + 3 * i),
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 3 * i)),
                             order));
    return i;
}

// The pixels the shuffles exchanged, from the first: all but the last few, or none.
size_t exchangeWithShuffles(const uint8_t* from, uint8_t* to, size_t count, size_t stride) {
    static const bool haveShuffles = __builtin_cpu_supports("ssse3");
    static const bool haveWideShuffles = __builtin_cpu_supports("avx2");
    if (!haveShuffles)
        return 0;
    if (stride == 3)
        return exchangeTriplesSsse3(from, to, count);
    const size_t done = haveWideShuffles ? exchangeQuadsAvx2(from, to, count) : 0;
    return done + exchangeQuadsSsse3(from + 4 * done, to + 4 * done, count - done);
}
#else
size_t exchangeWithShuffles(const uint8_t*, uint8_t*, size_t, size_t) {
    return 0;
}
#endif

// Pixels first to count - 1, byte by byte.
void exchangeBytes(const uint8_t* from, uint8_t* to, size_t first, size_t count, size_t stride) {
    for (size_t i = first; i < count; ++i) {
        const uint8_t* in = from + stride * i;
        uint8_t* out = to + stride * i;
        const uint8_t blue = in[0], red = in[2];
        out[0] = red;
        out[1] = in[1];
        out[2] = blue;
        if (stride == 4)
            out[3] = in[3];
    }
}

// Blue-green-red(-alpha) to red-green-blue(-alpha) for count pixels of stride bytes (3 or 4).
void exchangeRedAndBlue(const uint8_t* from, uint8_t* to, size_t count, size_t stride) {
    exchangeBytes(from, to, exchangeWithShuffles(from, to, count, stride), count, stride);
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
    // One pass from the file's bytes to the image's: no copy of the block first.
    const size_t stride = size_t(image.depth / 8);
    image.pixels.resize(size_t(pixelBytes));
    exchangeRedAndBlue(data + kTgaHeaderSize, image.pixels.data(), size_t(pixelBytes) / stride,
                       stride);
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
    // The bytes arrived in the image's own buffer (a file's claim is not trusted with a buffer of
    // its size in advance): exchanged in place, in one pass.
    exchangeRedAndBlue(image.pixels.data(), image.pixels.data(),
                       image.pixels.size() / size_t(image.depth / 8), size_t(image.depth / 8));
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

std::string tgaFailureMessage(TgaStatus status, const char* path, const TgaImage& image) {
    if (status != TgaStatus::Unsupported)
        return tgaFailureMessage(status, path);
    const bool kind =
        (image.depth == 24 || image.depth == 32) && image.width > 0 && image.height > 0;
    char text[160];
    if (!kind)
        std::snprintf(text, sizeof text,
                      " is a %d x %d image of %d bits a pixel, not 24 or 32: not loaded!!",
                      image.width, image.height, image.depth);
    else
        std::snprintf(text, sizeof text,
                      " is cut short: it holds fewer pixels than its %d x %d: not loaded!!",
                      image.width, image.height);
    return std::string("Texture file ") + path + text;
}
