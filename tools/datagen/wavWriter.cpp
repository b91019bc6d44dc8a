// SPDX-License-Identifier: MIT
// wavWriter.cpp -- the RIFF header and the samples, byte by byte
#include "wavWriter.h"

#include <cstdio>

namespace {

// Builds the whole WAV image in a byte vector, header before samples, and writes it in one call.
// Integers go through put16 and put32, which shift out the low byte first, so the result does not
// depend on the host's byte order.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 4 bytes of WAVE, 24 of the fmt chunk
    // and 8 of the data header make the 36.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, uint32_t(sampleRate));
    put32(out, uint32_t(sampleRate) * 2); // bytes a second
    put16(out, 2);                        // bytes a frame
    put16(out, 16);                       // bits a sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : samples)
        put16(out, uint16_t(s));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A null file makes ok false before fwrite is reached.
    bool ok = file && std::fwrite(out.data(), 1, out.size(), file) == out.size();
    if (file && std::fclose(file) != 0)
        ok = false;
    if (!ok)
        std::fprintf(stderr, "skarvion_datagen: cannot write %s\n", path.c_str());
    return ok;
}
