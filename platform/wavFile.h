// SPDX-License-Identifier: MIT
// wavFile.h -- a bounded reader of RIFF/WAVE files holding 16-bit or 8-bit PCM
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The sound a WAV file holds, as the sound service hands it to OpenAL.
struct WavSound {
    int channels = 0;         // 1 (mono) or 2 (stereo, interleaved left-right)
    int bitsPerSample = 0;    // 8 (unsigned) or 16 (signed little-endian)
    int sampleRate = 0;       // frames per second, 8000 to 192000
    std::vector<uint8_t> pcm; // the data chunk's bytes, whole frames only, as stored
};

constexpr size_t kMaxWavBytes = 16u << 20; // larger files are refused: no sound is that long

// Reads a WAV from memory. Every chunk's length is checked against what remains of the RIFF
// chunk and of the bytes before it is used; chunks other than "fmt " and "data" are skipped.
// Returns false with a short reason in error (e.g. "the data chunk runs past the end") for
// anything else than uncompressed PCM, mono or stereo, 8 or 16 bits, with a data chunk of at
// least one frame after its "fmt " chunk.
bool parseWav(const uint8_t* bytes, size_t size, WavSound& sound, std::string& error);

// Reads the file at path (at most kMaxWavBytes) and parses it. False with the reason in error
// ("cannot be read", "larger than 16 MB", or parseWav's).
bool readWavFile(const char* path, WavSound& sound, std::string& error);
