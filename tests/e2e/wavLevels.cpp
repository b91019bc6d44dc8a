// SPDX-License-Identifier: MIT
// wavLevels.cpp -- skarvion_wav_levels: how long a WAV file plays, and how loud it is in a stretch
// of it. Reads what OpenAL Soft's wave writer leaves, also while it is still writing: 16-bit or
// 32-bit float PCM, plain or extensible header, a data length of 0 or past the end meaning "to
// the end of the file".
//
//   skarvion_wav_levels FILE            seconds of sound in FILE
//   skarvion_wav_levels FILE FROM TO    the loudest 50 ms of [FROM, TO) seconds, as its RMS in
//                                       dBFS over all channels (-200 for digital silence)
//   skarvion_wav_levels FILE FROM TO DB when in [FROM, TO) a 50 ms stretch is first louder than
//                                       DB dBFS, in seconds; -1 when none is
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

struct Sound {
    int channels = 0, rate = 0, bits = 0;
    bool isFloat = false;
    size_t offset = 0, bytes = 0; // the samples in the file
};

uint32_t le(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | b[at + size_t(i)];
    return v;
}

bool parse(const std::vector<uint8_t>& b, Sound& s) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4))
        return false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t length = le(b, at + 4, 4);
        const size_t body = at + 8;
        if (!std::memcmp(&b[at], "fmt ", 4) && body + 16 <= b.size()) {
            uint32_t format = le(b, body, 2);
            s.channels = int(le(b, body + 2, 2));
            s.rate = int(le(b, body + 4, 4));
            s.bits = int(le(b, body + 14, 2));
            if (format == 0xFFFE && body + 26 <= b.size())
                format = le(b, body + 24, 2);
            s.isFloat = format == 3;
            if (!(format == 1 || format == 3) || s.channels < 1 || s.rate < 1)
                return false;
        } else if (!std::memcmp(&b[at], "data", 4)) {
            s.offset = body;
            const size_t rest = b.size() - body;
            s.bytes = length == 0 || length > rest ? rest : length;
            const size_t frame = size_t(s.channels) * size_t(s.bits / 8);
            if (frame == 0 || !(s.bits == 16 || (s.bits == 32 && s.isFloat)))
                return false;
            s.bytes -= s.bytes % frame;
            return true;
        }
        at = body + length + (length & 1);
    }
    return false;
}

double sampleAt(const std::vector<uint8_t>& b, const Sound& s, size_t index) {
    const size_t at = s.offset + index * size_t(s.bits / 8);
    if (s.bits == 16)
        return int16_t(le(b, at, 2)) / 32768.0;
    const uint32_t raw = le(b, at, 4);
    float f;
    std::memcpy(&f, &raw, 4);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc == 3 || argc > 5) {
        std::fprintf(stderr, "usage: skarvion_wav_levels FILE [FROM TO [DB]]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Sound s;
    if (!parse(bytes, s)) {
        std::fprintf(stderr, "skarvion_wav_levels: %s: not a WAV file this reads\n", argv[1]);
        return 1;
    }
    const size_t frames = s.bytes / (size_t(s.channels) * size_t(s.bits / 8));
    if (argc == 2) {
        std::printf("%.3f\n", double(frames) / s.rate);
        return 0;
    }
    const double from = std::atof(argv[2]), to = std::atof(argv[3]);
    const size_t first = size_t(std::fmax(0.0, from * s.rate));
    const size_t last = std::min(frames, size_t(std::fmax(0.0, to * s.rate)));
    const size_t window = size_t(s.rate) / 20; // 50 ms
    const bool findFirst = argc == 5;
    const double threshold = findFirst ? std::pow(10.0, std::atof(argv[4]) / 20) : 0;
    double loudest = 0;
    // Whole windows only: the end of a file still being written must not read as a short, loud
    // stretch that later reads otherwise.
    for (size_t start = first; start + window <= last; start += window / 2) {
        double sum = 0;
        size_t n = 0;
        for (size_t f = start; f < start + window; ++f)
            for (int c = 0; c < s.channels; ++c, ++n) {
                const double v = sampleAt(bytes, s, f * size_t(s.channels) + size_t(c));
                sum += v * v;
            }
        const double level = n ? std::sqrt(sum / double(n)) : 0;
        if (findFirst && level > threshold) {
            std::printf("%.3f\n", double(start) / s.rate);
            return 0;
        }
        loudest = std::fmax(loudest, level);
    }
    if (findFirst) {
        std::printf("-1\n");
        return 0;
    }
    std::printf("%.1f\n", loudest > 0 ? 20 * std::log10(loudest) : -200.0);
    return 0;
}
