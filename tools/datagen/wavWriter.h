// SPDX-License-Identifier: MIT
// wavWriter.h -- writes 16-bit mono PCM as a RIFF/WAVE file
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 44-byte header ("RIFF", "WAVE", a 16-byte "fmt " chunk of PCM, "data") and the samples
// little-endian, at sampleRate. Returns false, after a message on standard error, when the file
// cannot be written.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);
