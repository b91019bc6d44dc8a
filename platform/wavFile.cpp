// SPDX-License-Identifier: MIT
// wavFile.cpp -- RIFF chunks walked with every length checked before it is used
#include "platform/wavFile.h"

#include "platform/regularFile.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kChunkHeader = 8;     // four-character id, 32-bit length
constexpr size_t kPcmFormatBytes = 16; // the PCM "fmt " body
constexpr uint16_t kFormatPcm = 1;     // WAVE_FORMAT_PCM
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMinRate = 8000, kMaxRate = 192000;

// Assembled byte by byte, so neither alignment nor the host's byte order matters; the caller must
// have checked that two bytes are there.
uint16_t read16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would overflow
// at << 24.
uint32_t read32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool fail(std::string& error, const char* reason) {
    error = reason;
    return false;
}

// The "fmt " body: PCM, or the extensible header whose sub-format is PCM.
bool readFormat(const uint8_t* body, size_t length, WavSound& sound, std::string& error) {
    if (length < kPcmFormatBytes)
        return fail(error, "the fmt chunk is too short");
    uint16_t format = read16(body);
    if (format == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes
        // are the format tag.
        if (length < 40 || read16(body + 16) < 22)
            return fail(error, "the extensible fmt chunk is too short");
        format = read16(body + 24);
    }
    if (format != kFormatPcm)
        return fail(error, "not uncompressed PCM");
    // Fields are stored before they are checked, so after a failure sound may hold unsupported
    // values; go by the result.
    sound.channels = read16(body + 2);
    const uint32_t rate = read32(body + 4);
    const uint16_t blockAlign = read16(body + 12);
    sound.bitsPerSample = read16(body + 14);
    if (sound.channels != 1 && sound.channels != 2)
        return fail(error, "neither mono nor stereo");
    if (sound.bitsPerSample != 8 && sound.bitsPerSample != 16)
        return fail(error, "neither 8 nor 16 bits a sample");
    // Compared unsigned, so a huge rate cannot turn negative; past this check the cast to int is
    // exact.
    if (rate < uint32_t(kMinRate) || rate > uint32_t(kMaxRate))
        return fail(error, "a sample rate outside 8000 to 192000");
    sound.sampleRate = int(rate);
    // For 16-bit stereo this is 2 * 16 / 8 = 4 bytes, the same frame size parseWav later divides
    // by.
    if (blockAlign != sound.channels * sound.bitsPerSample / 8)
        return fail(error, "a block size that does not match the channels and bits");
    return true;
}

} // namespace

bool parseWav(const uint8_t* bytes, size_t size, WavSound& sound, std::string& error) {
    sound = WavSound();
    // The size test comes first, so the comparisons never read past a short buffer.
    if (size < kChunkHeader + 4 || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return fail(error, "not a RIFF WAVE file");
    // This length leaves out the 8 header bytes but counts the 4 of "WAVE", hence the minimum of
    // 4.
    const uint32_t riffLength = read32(bytes + 4);
    if (riffLength < 4 || riffLength > size - kChunkHeader)
        return fail(error, "the RIFF chunk runs past the end of the file");
    const size_t end = kChunkHeader + riffLength;
    bool haveFormat = false;
    size_t at = kChunkHeader + 4;
    // at never exceeds end, so the unsigned difference cannot wrap; a tail shorter than a chunk
    // header is ignored.
    while (end - at >= kChunkHeader) {
        const uint8_t* header = bytes + at;
        const uint32_t length = read32(header + 4);
        // Subtracting avoids the overflow that adding length to at could cause: with at = 36 and
        // end = 100, a body may take at most 56 bytes.
        if (length > end - at - kChunkHeader)
            return std::memcmp(header, "data", 4) == 0
                       ? fail(error, "the data chunk runs past the end of the file")
                       : fail(error, "a chunk runs past the end of the RIFF chunk");
        const uint8_t* body = header + kChunkHeader;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (!readFormat(body, length, sound, error))
                return false;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat)
                return fail(error, "the data chunk comes before the fmt chunk");
            // Never zero, since readFormat has accepted the channels and bits.
            const size_t frame = size_t(sound.channels) * size_t(sound.bitsPerSample / 8);
            // Rounds down to whole frames: 10 bytes at 4 a frame give 10 / 4 * 4 = 8, and fewer
            // than 4 give 0.
            const size_t whole = length / frame * frame;
            if (whole == 0)
                return fail(error, "the data chunk holds no sound");
            sound.pcm.assign(body, body + whole);
            // The first data chunk ends the walk; whatever follows it is not examined.
            return true;
        }
        // Chunks are padded to an even length; a pad byte missing at the very end is forgiven.
        at += kChunkHeader + length;
        // Without at < end, an odd chunk finishing exactly at end would push at beyond it and the
        // loop's subtraction would wrap.
        if ((length & 1) && at < end)
            ++at;
    }
    return fail(error, haveFormat ? "no data chunk" : "no fmt chunk");
}

bool readWavFile(const char* path, WavSound& sound, std::string& error) {
    const CheckedFile checked = openRegularFile(path); // never a FIFO or a device
    std::FILE* file = checked.file;
    if (!file) {
        const bool absent =
            checked.problem == FileProblem::Missing || checked.problem == FileProblem::Unreadable;
        return fail(error, absent ? "cannot be read" : fileProblemText(checked).c_str());
    }
    // -1 covers a failed seek as well as a failed ftell.
    const long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return fail(error, "cannot be read");
    }
    // Checked before the buffer is allocated; size is known not to be negative here.
    if (size_t(size) > kMaxWavBytes) {
        std::fclose(file);
        return fail(error, "larger than 16 MB");
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    if (got != bytes.size())
        return fail(error, "cannot be read");
    // An empty file gets this far and is refused by parseWav's size test; pcm receives its own
    // copy, so bytes can go on return.
    return parseWav(bytes.data(), bytes.size(), sound, error);
}
