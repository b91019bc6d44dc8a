// tgaImage.cpp -- the TGA header check, the pixel block and the blue-red exchange
#include "assets/tgaImage.h"

#include "assets/ByteReader.h"
#include "assets/fileBytes.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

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

// Blue-green-red(-alpha) to red-green-blue(-alpha).
void swapRedAndBlue(TgaImage& image) {
    const size_t stride = size_t(image.depth / 8);
    for (size_t offset = 0; offset + stride <= image.pixels.size(); offset += stride)
        std::swap(image.pixels[offset], image.pixels[offset + 2]);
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
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file)
        return TgaStatus::CannotOpen;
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
    case TgaStatus::BadHeader:
        return std::string("Error in texture file ") + path + "!!";
    case TgaStatus::Decoded:
    case TgaStatus::Unsupported:
        break;
    }
    return "";
}
