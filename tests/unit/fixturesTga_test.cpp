// SPDX-License-Identifier: MIT
// fixturesTga_test.cpp -- the TGA decoder on real-world images, against the outcome and pixel
// checksums computed for each file by independent readers
#include "assets/tgaImage.h"
#include "tests/support/md5.h"
#include "tests/support/paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Turns the reference's word into a status. EXPECT is used because a fatal ASSERT cannot return
// from a function with a result; an unknown word fails the test and goes on as Unsupported.
TgaStatus expectedStatus(const std::string& outcome) {
    if (outcome == "accepted")
        return TgaStatus::Decoded;
    if (outcome == "error_message")
        return TgaStatus::BadHeader;
    EXPECT_EQ(outcome, "silent_zero");
    return TgaStatus::Unsupported;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    // Binary mode keeps the bytes as they are on every platform, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(FixturesTga, EveryImageGivesTheReferenceOutcomeAndPixels) {
    SKIP_WITHOUT_FIXTURES();
    std::ifstream in(fixturesDir() + "/tga/reference.json");
    const json reference = json::parse(in);
    ASSERT_GE(reference["files"].size(), 30u);
    int accepted = 0;
    for (const json& entry : reference["files"]) {
        const std::string file = entry["file"];
        const std::string path = fixturesDir() + "/tga/" + file;
        const TgaStatus expected = expectedStatus(entry["outcome"]);

        TgaImage image;
        // The file reader and the memory decoder must agree with the reference and with each
        // other, also on refused images.
        ASSERT_EQ(readTgaFile(path.c_str(), image), expected) << file;
        const std::vector<uint8_t> bytes = fileBytes(path);
        TgaImage decoded;
        EXPECT_EQ(decodeTga(bytes.data(), bytes.size(), decoded), expected) << file;
        EXPECT_EQ(decoded.pixels, image.pixels) << file;
        // Size and checksum are compared only for images that decode.
        if (expected != TgaStatus::Decoded)
            continue;
        ++accepted;
        const json& h = entry["header"];
        EXPECT_EQ(image.width, h["width"].get<int>()) << file;
        EXPECT_EQ(image.height, h["height"].get<int>()) << file;
        EXPECT_EQ(image.depth, h["bits_per_pixel"].get<int>()) << file;
        // The checksum runs over the whole buffer, so surplus or missing bytes fail as well as
        // wrong ones.
        EXPECT_EQ(md5Hex(image.pixels.data(), image.pixels.size()),
                  entry["swapped_pixels_md5"].get<std::string>())
            << file;
    }
    // Guards against a reference in which nearly everything is refused and hardly a pixel is
    // compared.
    EXPECT_GT(accepted, 10);
}
