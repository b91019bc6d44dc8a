// SPDX-License-Identifier: MIT
// sounds_test.cpp -- the generated sounds: format, length, level, silent ends, seamless loops,
// five firing sounds a player can tell apart
#include <cmath>
#include <complex>
#include <filesystem>

#include <gtest/gtest.h>

#include "dataFolder.h"

namespace {

// A WAV as the generator writes it: the 44-byte PCM header, then the samples.
struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + size_t(i)];
    return v;
}

bool readWav(const std::string& path, Wav& wav) {
    const std::vector<uint8_t> b = readBytes(path);
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " || le(b, 16, 4) != 16 ||
        le(b, 20, 2) != 1 || std::string(b.begin() + 36, b.begin() + 40) != "data")
        return false;
    const uint32_t data = le(b, 40, 4);
    if (le(b, 4, 4) != 36 + data || b.size() != 44 + size_t(data))
        return false;
    wav.channels = int(le(b, 22, 2));
    wav.rate = int(le(b, 24, 4));
    wav.bits = int(le(b, 34, 2));
    for (size_t at = 44; at + 1 < b.size(); at += 2)
        wav.samples.push_back(int16_t(le(b, at, 2)));
    return true;
}

double dbfs(double level) {
    return 20 * std::log10(level / 32767);
}

// Power-weighted mean frequency (Hz) over Hann-windowed blocks of 2048 samples.
double spectralCentroid(const std::vector<int16_t>& s) {
    constexpr size_t n = 2048;
    double weighted = 0, power = 0;
    for (size_t start = 0; start + n <= s.size(); start += n / 2) {
        std::vector<std::complex<double>> x(n);
        for (size_t i = 0; i < n; ++i)
            x[i] = s[start + i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / n));
        // Iterative radix-2 FFT.
        for (size_t i = 1, j = 0; i < n; ++i) {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap(x[i], x[j]);
        }
        for (size_t len = 2; len <= n; len <<= 1) {
            const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
            for (size_t i = 0; i < n; i += len) {
                std::complex<double> wk = 1;
                for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                    const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * wk;
                    x[i + k] = a + b;
                    x[i + k + len / 2] = a - b;
                }
            }
        }
        for (size_t k = 1; k < n / 2; ++k) {
            const double p = std::norm(x[k]);
            weighted += p * double(k) * 44100 / n;
            power += p;
        }
    }
    return power > 0 ? weighted / power : 0;
}

struct SoundCase {
    const char* file;
    double seconds;
    bool loop;
};
const SoundCase kSounds[] = {
    {"Sounds/plasma_fire.wav", 0.55, false}, {"Sounds/energy_fire.wav", 0.16, false},
    {"Sounds/blue_fire.wav", 0.30, false},   {"Sounds/lightning_fire.wav", 0.40, false},
    {"Sounds/cool_fire.wav", 0.45, false},   {"Sounds/rock_hit.wav", 0.35, false},
    {"Sounds/shield_hit.wav", 0.70, false},  {"Sounds/bounce.wav", 0.60, false},
    {"Sounds/engine.wav", 2.0, true},        {"Sounds/ambient.wav", 20.0, true},
    {"Sounds/menu_click.wav", 0.06, false},  {"Sounds/ok.wav", 0.45, false},
    {"Sounds/death.wav", 1.6, false},
};

} // namespace

TEST(Sounds, EveryFileIs16BitMonoAtTheGamesRateAndAsLongAsItsPart) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.file);
        Wav wav;
        ASSERT_TRUE(readWav(gameFile(c.file), wav)) << "not a 16-bit PCM WAV of the right size";
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 44100);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.samples.size(), size_t(std::lround(c.seconds * 44100)));
    }
    // The ambient bed is long enough not to be heard repeating, short enough to keep the data
    // small: it is most of the sound bytes.
    EXPECT_GE(kSounds[9].seconds, 20);
    EXPECT_LE(kSounds[9].seconds, 40);
}

TEST(Sounds, TheSoundsTakeUnderThreeMegabytes) {
    uintmax_t total = 0;
    for (const SoundCase& c : kSounds)
        total += std::filesystem::file_size(gameFile(c.file));
    EXPECT_LT(total, 3u << 20);
}

// Loud enough to hear at the game's gains, never clipped: the peak 1 to 9 dB under full scale,
// the level (RMS) between -30 and -10 dBFS.
TEST(Sounds, PeaksStayBelowFullScaleAndLevelsInTheirBand) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.file);
        Wav wav;
        ASSERT_TRUE(readWav(gameFile(c.file), wav));
        double peak = 0, sum = 0;
        for (int16_t s : wav.samples) {
            peak = std::fmax(peak, std::fabs(double(s)));
            sum += double(s) * s;
        }
        const double rms = std::sqrt(sum / double(wav.samples.size()));
        EXPECT_LT(dbfs(peak), -1.0);
        EXPECT_GT(dbfs(peak), -9.0);
        EXPECT_GT(dbfs(rms), -30.0);
        EXPECT_LT(dbfs(rms), -10.0);
    }
}

// A one-shot starts and ends in silence (no click as it starts or stops); a loop's last sample
// steps to its first no further than the loop steps anywhere inside, and by under 1% of full
// scale: no click at the seam.
TEST(Sounds, OneShotsStartAndEndSilentAndLoopsMeetWithoutAStep) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.file);
        Wav wav;
        ASSERT_TRUE(readWav(gameFile(c.file), wav));
        const std::vector<int16_t>& s = wav.samples;
        ASSERT_GT(s.size(), 100u);
        if (!c.loop) {
            EXPECT_LE(std::abs(s.front()), 2);
            EXPECT_LE(std::abs(s.back()), 2);
            continue;
        }
        int largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        const int seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, largestStep);
        EXPECT_LT(seam, 328);
        // And the loop is not a silence that meets trivially.
        EXPECT_GT(largestStep, 50);
    }
}

// Each weapon sounds its own: the five firing sounds' spectral centroids are at least a third
// apart from each other (plasma lowest, lightning highest).
TEST(Sounds, TheFiveFiringSoundsDifferInBrightness) {
    double centroid[5];
    for (int i = 0; i < 5; ++i) {
        Wav wav;
        ASSERT_TRUE(readWav(gameFile(kSounds[i].file), wav)) << kSounds[i].file;
        centroid[i] = spectralCentroid(wav.samples);
    }
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) {
            const double ratio =
                std::max(centroid[i], centroid[j]) / std::min(centroid[i], centroid[j]);
            EXPECT_GT(ratio, 1.33) << kSounds[i].file << " (" << centroid[i] << " Hz) and "
                                   << kSounds[j].file << " (" << centroid[j] << " Hz)";
        }
}
