// SPDX-License-Identifier: MIT
// tgaBench.cpp -- decoding TGA images: the game's decoder side by side with stb_image
#include "assets/tgaImage.h"
#include "bench/benchPaths.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

namespace {

constexpr const char* kSkyFace = "Images/sky_ft.tga";         // one 1024 x 1024 face of the sky
constexpr const char* kFixture = "tga/meshlab-brickbump.tga"; // 512 x 512, 32 bits

// An uncompressed 24-bit image of width x height with varied pixels, for when the game's sky
// has not been generated: the decoders' work does not depend on what the pixels show.
std::vector<unsigned char> madeImage(int width, int height) {
    std::vector<unsigned char> bytes(kTgaHeaderSize + size_t(width) * height * 3);
    bytes[2] = 2; // uncompressed true-colour
    bytes[12] = uint8_t(width), bytes[13] = uint8_t(width >> 8);
    bytes[14] = uint8_t(height), bytes[15] = uint8_t(height >> 8);
    bytes[16] = 24;
    uint32_t state = 12345;
    for (size_t i = kTgaHeaderSize; i < bytes.size(); ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = uint8_t(state >> 16);
    }
    return bytes;
}

struct TgaCase {
    std::string name;
    std::vector<unsigned char> bytes;
};

std::vector<TgaCase> tgaCases() {
    std::vector<TgaCase> cases;
    std::vector<unsigned char> sky = readWholeFile(benchGamePath(kSkyFace));
    if (sky.empty())
        cases.push_back({"made-1024x1024", madeImage(1024, 1024)});
    else
        cases.push_back({"sky_ft.tga", std::move(sky)});
    const std::string fixtures = benchFixturesDir();
    if (!fixtures.empty()) {
        std::vector<unsigned char> brick = readWholeFile(fixtures + "/" + kFixture);
        if (!brick.empty())
            cases.push_back({"meshlab-brickbump.tga", std::move(brick)});
    }
    return cases;
}

void decodeWithGame(benchmark::State& state, const std::vector<unsigned char>& bytes) {
    for (auto _ : state) {
        TgaImage image;
        if (decodeTga(bytes.data(), bytes.size(), image) != TgaStatus::Decoded) {
            state.SkipWithError("the decoder refused the image");
            return;
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void decodeWithStb(benchmark::State& state, const std::vector<unsigned char>& bytes) {
    for (auto _ : state) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels =
            stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 0);
        if (!pixels) {
            state.SkipWithError("stb_image refused the image");
            return;
        }
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// Names "tga/<image>/skarvion" and "tga/<image>/stb_image".
const bool kRegistered = [] {
    for (const TgaCase& c : tgaCases()) { // each benchmark keeps its own copy of the bytes
        const std::string name = "tga/" + c.name;
        benchmark::RegisterBenchmark((name + "/skarvion").c_str(), decodeWithGame, c.bytes)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/stb_image").c_str(), decodeWithStb, c.bytes)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
