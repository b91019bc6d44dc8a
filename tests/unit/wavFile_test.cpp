// SPDX-License-Identifier: MIT
// wavFile_test.cpp -- the WAV reader takes good files and refuses malformed ones without reading
// past their end
#include "platform/wavFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as WAV stores its numbers: 0xFFFE becomes FE FF. Bits above the sixteenth are
// dropped.
void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// The low half goes first, so 44100, which is 0xAC44, becomes 44 AC 00 00.
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so t must have at least four; "fmt " needs its
// trailing space.
void tag(Bytes& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

// Joins two byte runs. The left side is taken by value and grown, so the caller's own bytes stay
// as they were.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Writes length as given, without comparing it with the body, so that a test can build a chunk
// that lies about its size. No pad byte is added after an odd body; a caller that wants one
// appends it.
Bytes chunk(const char* id, const Bytes& body, uint32_t length) {
    Bytes b;
    tag(b, id);
    put32(b, length);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}
// The honest form: the length is the real size of the body.
Bytes chunk(const char* id, const Bytes& body) {
    return chunk(id, body, uint32_t(body.size()));
}

// A fmt body of 16 bytes. The byte rate and the bytes per frame are worked out from the other
// fields: the defaults give 44100 * 1 * 16 / 8 = 88200 and 2. Changing one argument therefore
// leaves the header consistent, and a refusal comes from that argument alone.
Bytes pcmFormat(uint16_t format = 1, uint16_t channels = 1, uint32_t rate = 44100,
                uint16_t bits = 16) {
    Bytes b;
    put16(b, format);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * bits / 8);
    put16(b, uint16_t(channels * bits / 8));
    put16(b, bits);
    return b;
}

// The extensible header: the PCM fields, cbSize 22, valid bits, channel mask, the sub-format
// GUID (its first two bytes the format tag).
Bytes extensibleFormat(uint16_t subFormat) {
    // The tag 0xFFFE says that the real format stands in the sub-format further on, so a reader
    // has to look there to tell PCM from float.
    Bytes b = pcmFormat(0xFFFE);
    put16(b, 22);
    put16(b, 16);
    put32(b, 4);
    put16(b, subFormat);
    // Fills the 16-byte GUID after its two tag bytes and brings the body to 40 bytes. The filler
    // is not the standard GUID tail, and the PCM case below is still accepted, so acceptance does
    // not hang on these 14 bytes.
    b.resize(b.size() + 14, 0x11);
    return b;
}

// Makes frames * bytesPerFrame bytes of a wrapping pattern. The default of 2 fits mono 16-bit and
// also stereo 8-bit, so samples(5) is 10 bytes in either layout.
Bytes samples(int frames, int bytesPerFrame = 2) {
    Bytes b;
    for (int i = 0; i < frames * bytesPerFrame; ++i)
        b.push_back(uint8_t(i * 37));
    return b;
}

// RIFF round the chunks, its length counting them all (or the given one).
Bytes riff(const std::vector<Bytes>& chunks, long length = -1) {
    Bytes body;
    tag(body, "WAVE");
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    // The length covers "WAVE" and the chunks but not the 8 bytes of the RIFF header. A default
    // fmt chunk of 24 bytes and a data chunk of 28 give 4 + 24 + 28 = 56 in a file of 64 bytes.
    return chunk("RIFF", body, length < 0 ? uint32_t(body.size()) : uint32_t(length));
}

bool parse(const Bytes& b, WavSound& sound, std::string& error) {
    // A copy exactly as long as the file: the address sanitizer sees any read past its end.
    std::vector<uint8_t> exact(b);
    // Spare capacity would belong to the same allocation, and a read just past the end could land
    // there unnoticed.
    exact.shrink_to_fit();
    return parseWav(exact.data(), exact.size(), sound, error);
}

} // namespace

TEST(WavFile, ReadsPcmOfEveryLayoutItTakes) {
    // pcmBytes counts whole frames only: three frames of 2 bytes and one stray byte make 7, of
    // which 6 are kept. In the padded case the LIST length says 3 while 4 bytes follow, so the
    // reader must step over the pad byte to find the data chunk.
    struct Case {
        const char* what;
        Bytes file;
        int channels, bits, rate;
        size_t pcmBytes;
    } cases[] = {
        {"mono 16-bit", riff({chunk("fmt ", pcmFormat()), chunk("data", samples(10))}), 1, 16,
         44100, 20},
        {"stereo 8-bit at 22050",
         riff({chunk("fmt ", pcmFormat(1, 2, 22050, 8)), chunk("data", samples(5))}), 2, 8, 22050,
         10},
        {"a list chunk of odd length, padded, before the data",
         riff({chunk("fmt ", pcmFormat()), chunk("LIST", Bytes{1, 2, 3}) + Bytes{0},
               chunk("data", samples(4))}),
         1, 16, 44100, 8},
        {"extensible PCM", riff({chunk("fmt ", extensibleFormat(1)), chunk("data", samples(2))}), 1,
         16, 44100, 4},
        {"a half frame at the end of the data is dropped",
         riff({chunk("fmt ", pcmFormat()), chunk("data", samples(3, 2) + Bytes{9})}), 1, 16, 44100,
         6},
    };
    for (const Case& c : cases) {
        WavSound sound;
        std::string error;
        // Stops the test at the first refused file, since the fields of a sound that was not read
        // say nothing.
        ASSERT_TRUE(parse(c.file, sound, error)) << c.what << ": " << error;
        EXPECT_EQ(sound.channels, c.channels) << c.what;
        EXPECT_EQ(sound.bitsPerSample, c.bits) << c.what;
        EXPECT_EQ(sound.sampleRate, c.rate) << c.what;
        EXPECT_EQ(sound.pcm.size(), c.pcmBytes) << c.what;
    }
}

TEST(WavFile, RefusesMalformedFilesWithTheReason) {
    const Bytes fmt = chunk("fmt ", pcmFormat());
    const Bytes data = chunk("data", samples(10));
    Bytes cutData = riff({fmt, data});
    // The RIFF length still says 56 while only 51 bytes follow its header. That outer check comes
    // first, so the expected reason names the RIFF chunk and not the data chunk.
    cutData.resize(cutData.size() - 5); // the data chunk says 20 bytes, 15 are there
    Bytes cutRiff = riff({fmt, data});
    // Leaves the 12 bytes of RIFF and WAVE, the 8-byte fmt header and 10 of the 16 fmt bytes.
    cutRiff.resize(30);
    // The reason is compared word for word, so these rows also fix which check answers first. The
    // data length 0xFFFFFFF0 guards the arithmetic: its body starts at byte 44, and 44 +
    // 0xFFFFFFF0 wraps to 28 in 32 bits, which would look as if it fitted. A length has to be held
    // against the bytes that remain.
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    } cases[] = {
        {"nothing", Bytes{}, "not a RIFF WAVE file"},
        {"too short for the RIFF header", Bytes{'R', 'I', 'F', 'F', 4, 0}, "not a RIFF WAVE file"},
        {"not WAVE", chunk("RIFF", Bytes{'A', 'V', 'I', ' '}), "not a RIFF WAVE file"},
        {"RIFF length past the file", riff({fmt, data}, 1000),
         "the RIFF chunk runs past the end of the file"},
        {"RIFF length all ones", riff({fmt, data}, 0xFFFFFFFFl),
         "the RIFF chunk runs past the end of the file"},
        {"file cut inside the data", cutData, "the RIFF chunk runs past the end of the file"},
        {"file cut in the fmt chunk", cutRiff, "the RIFF chunk runs past the end of the file"},
        {"data chunk longer than the RIFF chunk",
         riff({fmt, chunk("data", samples(10), 0xFFFFFFF0u)}),
         "the data chunk runs past the end of the file"},
        {"another chunk longer than the RIFF chunk",
         riff({fmt, chunk("junk", Bytes{1, 2}, 400), data}),
         "a chunk runs past the end of the RIFF chunk"},
        // One byte too long is as wrong as a thousand: the body would end past the RIFF chunk.
        {"data chunk one byte longer than the RIFF chunk",
         riff({fmt, chunk("data", samples(10), 21)}),
         "the data chunk runs past the end of the file"},
        {"last chunk one byte longer than the RIFF chunk",
         riff({fmt, chunk("junk", Bytes{1, 2}, 3)}), "a chunk runs past the end of the RIFF chunk"},
        {"fmt chunk one byte longer than the RIFF chunk", riff({chunk("fmt ", pcmFormat(), 17)}),
         "a chunk runs past the end of the RIFF chunk"},
        {"no fmt chunk", riff({chunk("LIST", Bytes{1, 2})}), "no fmt chunk"},
        {"no data chunk", riff({fmt}), "no data chunk"},
        {"data before fmt", riff({data, fmt}), "the data chunk comes before the fmt chunk"},
        {"empty data", riff({fmt, chunk("data", Bytes{})}), "the data chunk holds no sound"},
        {"fmt too short", riff({chunk("fmt ", Bytes(14, 1)), data}), "the fmt chunk is too short"},
        {"compressed (ADPCM)", riff({chunk("fmt ", pcmFormat(2)), data}), "not uncompressed PCM"},
        {"32-bit float", riff({chunk("fmt ", pcmFormat(3, 1, 44100, 32)), data}),
         "not uncompressed PCM"},
        {"extensible float", riff({chunk("fmt ", extensibleFormat(3)), data}),
         "not uncompressed PCM"},
        {"extensible cut short", riff({chunk("fmt ", pcmFormat(0xFFFE) + Bytes{22, 0}), data}),
         "the extensible fmt chunk is too short"},
        {"six channels", riff({chunk("fmt ", pcmFormat(1, 6)), data}), "neither mono nor stereo"},
        {"no channels", riff({chunk("fmt ", pcmFormat(1, 0)), data}), "neither mono nor stereo"},
        {"24 bits", riff({chunk("fmt ", pcmFormat(1, 1, 44100, 24)), data}),
         "neither 8 nor 16 bits a sample"},
        {"rate zero", riff({chunk("fmt ", pcmFormat(1, 1, 0)), data}),
         "a sample rate outside 8000 to 192000"},
        {"rate of a million", riff({chunk("fmt ", pcmFormat(1, 1, 1000000)), data}),
         "a sample rate outside 8000 to 192000"},
    };
    for (const Case& c : cases) {
        WavSound sound;
        std::string error;
        EXPECT_FALSE(parse(c.file, sound, error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
        // A refused file must leave no samples behind, even when its data chunk was sound and only
        // the format was wrong.
        EXPECT_TRUE(sound.pcm.empty()) << c.what;
    }
}

TEST(WavFile, AMissingFileCannotBeRead) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    WavSound sound;
    std::string error;
    EXPECT_FALSE(readWavFile(dir.path("absent.wav").c_str(), sound, error));
    EXPECT_EQ(error, "cannot be read");
    const std::string good =
        dir.write("good.wav", riff({chunk("fmt ", pcmFormat()), chunk("data", samples(3))}));
    // Uses the sound and error of the failed read again, so an earlier failure must not spoil a
    // later success. Three mono 16-bit frames make the 6 bytes.
    EXPECT_TRUE(readWavFile(good.c_str(), sound, error)) << error;
    EXPECT_EQ(sound.pcm.size(), 6u);
}

TEST(WavFile, APathThatIsNotAFileIsNamedAndNeverWaitedOn) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_EQ(mkfifo(dir.path("fifo.wav").c_str(), 0644), 0); // fopen would wait for a writer
    ASSERT_EQ(mkdir(dir.path("folder.wav").c_str(), 0755), 0);
    // Each kind of path that is not a regular file gets its own wording. /dev/zero opens at once
    // but never ends, so a reader that went on to the end of the file would not return.
    const struct {
        std::string path;
        const char* error;
    } cases[] = {
        {dir.path("fifo.wav"), "a FIFO (named pipe), not a file"},
        {dir.path("folder.wav"), "a folder, not a file"},
        {"/dev/zero", "a device, not a file"},
    };
    for (const auto& c : cases) {
        WavSound sound;
        std::string error;
        EXPECT_FALSE(readWavFile(c.path.c_str(), sound, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
}
