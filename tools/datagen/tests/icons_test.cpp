// SPDX-License-Identifier: MIT
// icons_test.cpp -- the desktop icon: a PNG of the attack ship in each size, read back and looked
// at
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h> // stbi_load_from_memory, an independent PNG reader

#include "dataFolder.h"

namespace {

const int kSizes[] = {48, 128, 256};

struct Rgba {
    int size = 0, channels = 0;
    std::vector<uint8_t> pixels; // 4 bytes a pixel, top row first
    const uint8_t* at(int x, int y) const { return &pixels[(std::size_t(y) * size + x) * 4]; }
};

// Decodes a PNG; size stays 0 when it is not a square image.
Rgba readPng(const std::string& path) {
    Rgba image;
    const std::vector<uint8_t> bytes = readBytes(path);
    int width = 0, height = 0;
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &image.channels, 4);
    if (data && width == height) {
        image.size = width;
        image.pixels.assign(data, data + std::size_t(width) * height * 4);
    }
    stbi_image_free(data);
    return image;
}

std::string iconFile(const std::string& folder, int size) {
    return folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/skarvion.png";
}

float luminance(const uint8_t* p) {
    return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255;
}

} // namespace

TEST(Icons, EachSizeShowsTheShipFittedAndAntialiasedOnTransparency) {
    TempFolder folder;
    const std::string icons = folder.path() + "/icons";
    ASSERT_EQ(runGenerator({"--icons", icons, folder.path() + "/game"}), 0);
    for (int size : kSizes) {
        SCOPED_TRACE(size);
        const Rgba icon = readPng(iconFile(icons, size));
        ASSERT_EQ(icon.size, size);
        EXPECT_EQ(icon.channels, 4) << "the PNG has no alpha channel";

        int left = size, right = -1, top = size, bottom = -1, opaque = 0, partial = 0;
        int rimCount = 0, innerCount = 0;
        float rim = 0, inner = 0, darkest = 1, brightest = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const uint8_t* p = icon.at(x, y);
                if (p[3] == 0)
                    continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                if (p[3] < 255) {
                    ++partial;
                    continue;
                }
                ++opaque;
                const float light = luminance(p);
                darkest = std::min(darkest, light);
                brightest = std::max(brightest, light);
                // On the outline (a neighbour lets the background through) or well inside it.
                bool outline = false, inside = true;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        const bool through = nx < 0 || ny < 0 || nx >= size || ny >= size ||
                                             icon.at(nx, ny)[3] < 255;
                        inside = inside && !through;
                        outline = outline || (through && std::abs(dx) + std::abs(dy) == 1);
                    }
                }
                if (outline)
                    rim += light, ++rimCount;
                if (inside)
                    inner += light, ++innerCount;
            }
        }
        // The ship fills the square along its longer side, centred, and nothing is cut off.
        const int spanX = right - left + 1, spanY = bottom - top + 1;
        EXPECT_GE(std::max(spanX, spanY), size * 8 / 10) << spanX << " x " << spanY;
        EXPECT_GT(left, 0);
        EXPECT_GT(top, 0);
        EXPECT_LT(right, size - 1);
        EXPECT_LT(bottom, size - 1);
        EXPECT_LE(std::abs((left + right) - (size - 1)), 2) << "not centred across";
        EXPECT_LE(std::abs((top + bottom) - (size - 1)), 2) << "not centred up and down";
        // A solid body with soft edges, shaded rather than one flat colour, and a dark rim round
        // the light hull so that it stands out on a light panel too.
        EXPECT_GT(opaque, size * size / 10);
        EXPECT_GT(partial, size / 2);
        EXPECT_GT(brightest - darkest, 0.3f);
        ASSERT_GT(rimCount, 0);
        ASSERT_GT(innerCount, 0);
        EXPECT_GT(inner / innerCount, 0.5f) << "the hull is not light";
        EXPECT_LT(rim / rimCount, 0.65f * inner / innerCount) << "no dark rim round the hull";
    }
}

TEST(Icons, AreTheSameBytesWhateverTheSeed) {
    TempFolder folder;
    const std::string one = folder.path() + "/one", other = folder.path() + "/other";
    ASSERT_EQ(runGenerator({"--seed", "1", "--icons", one, folder.path() + "/game1"}), 0);
    ASSERT_EQ(runGenerator({"--seed", "2", "--icons", other, folder.path() + "/game2"}), 0);
    for (int size : kSizes) {
        const std::vector<uint8_t> bytes = readBytes(iconFile(one, size));
        EXPECT_FALSE(bytes.empty()) << size;
        EXPECT_TRUE(bytes == readBytes(iconFile(other, size))) << size << " differs between runs";
    }
}

TEST(Icons, AFolderThatCannotBeMadeFailsTheRun) {
    TempFolder folder;
    const std::string blocker = folder.path() + "/file";
    std::ofstream(blocker) << "not a folder\n";
    EXPECT_EQ(runGenerator({"--icons", blocker + "/icons", folder.path() + "/game"}), 1);
    EXPECT_EQ(runGenerator({"--icons"}), 2);
    EXPECT_EQ(runGenerator({"--icons", "", folder.path() + "/game"}), 2);
}
