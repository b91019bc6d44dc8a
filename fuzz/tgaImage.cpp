// SPDX-License-Identifier: MIT
// tgaImage.cpp -- fuzz target: any bytes as a TGA image, decoded in memory and read as a file the
// way the texture loader reads it
#include "assets/tgaImage.h"
#include "fuzz/fuzzCheck.h"
#include "fuzz/memoryFile.h"

#include <utility>
#include <vector>

namespace {

// The pixels as the file stores them with the first and third byte of each exchanged, one pixel
// at a time: what the decoder's faster exchange must give.
std::vector<uint8_t> swappedPixels(const uint8_t* pixels, size_t size, int depth) {
    const size_t stride = size_t(depth / 8);
    std::vector<uint8_t> out(pixels, pixels + size);
    for (size_t offset = 0; offset + stride <= out.size(); offset += stride)
        std::swap(out[offset], out[offset + 2]);
    return out;
}

void checkImage(TgaStatus status, const TgaImage& image, size_t fileSize) {
    if (status != TgaStatus::Decoded) {
        FUZZ_CHECK(image.pixels.empty());
        return;
    }
    FUZZ_CHECK(image.width >= 1 && image.width <= 65535);
    FUZZ_CHECK(image.height >= 1 && image.height <= 65535);
    FUZZ_CHECK(image.depth == 24 || image.depth == 32);
    const uint64_t expected = uint64_t(image.width) * uint64_t(image.height) * (image.depth / 8);
    FUZZ_CHECK(image.pixels.size() == expected);
    FUZZ_CHECK(expected <= fileSize - kTgaHeaderSize); // never more pixels than the file holds
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TgaImage decoded;
    const TgaStatus status = decodeTga(data, size, decoded);
    FUZZ_CHECK(status != TgaStatus::CannotOpen);
    checkImage(status, decoded, size);
    if (status == TgaStatus::Decoded)
        FUZZ_CHECK(decoded.pixels ==
                   swappedPixels(data + kTgaHeaderSize, decoded.pixels.size(), decoded.depth));

    MemoryFile file(data, size);
    if (file.ok()) {
        TgaImage read;
        const TgaStatus readStatus = readTgaFile(file.path(), read);
        checkImage(readStatus, read, size);
        FUZZ_CHECK(readStatus == status);
        FUZZ_CHECK(read.width == decoded.width && read.height == decoded.height);
        FUZZ_CHECK(read.depth == decoded.depth && read.pixels == decoded.pixels);
    }
    // Only a success or a failure the loader stays silent about comes without a message.
    FUZZ_CHECK(tgaFailureMessage(status, "input.tga").empty() ==
               (status == TgaStatus::Decoded || status == TgaStatus::Unsupported));
    return 0;
}
