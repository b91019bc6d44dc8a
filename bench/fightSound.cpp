// SPDX-License-Identifier: MIT
// fightSound.cpp -- skarvion-fight-sound: the fight's levels through OpenAL Soft's wave writer,
// measured. The listener faces -z; the ambient bed and the engine at full speed play as in a
// fight; then a rival's shot of each weapon 30 units ahead, then 30 units to the right. Prints,
// in dB over 100 ms windows, how far each shot stands above the bed and how much louder the
// right channel is than the left for the shot at the side; then the busiest fight the game can
// start (six new sounds a frame), and how many of its samples clipped.
//
//   skarvion-fight-sound [OUTPUT.wav]    (run in the game's working folder, build/game)
//
// The wave writer follows the device's settings as OpenAL Soft's configuration gives them (its
// file is written here through ALSOFT_CONF; stereo encoding and HRTF stay at their defaults
// unless the user's configuration says otherwise).
#include "shell/gameSound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const kFireSounds[] = {"Sounds/plasma_fire.wav", "Sounds/energy_fire.wav",
                                   "Sounds/blue_fire.wav", "Sounds/lightning_fire.wav",
                                   "Sounds/cool_fire.wav"};
constexpr double kWindow = 0.1;      // seconds
constexpr double kBedSeconds = 1.0;  // the bed alone first
constexpr double kShotGap = 0.6;     // between two shots
constexpr double kFightSeconds = 20; // of a fight as eight rivals make one
constexpr double kBusySeconds = 8;   // of the busiest fight the game can start

void wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

struct Wave {
    int channels = 0, rate = 0, bits = 0;
    bool isFloat = false;
    std::vector<float> samples; // interleaved
};

uint32_t le(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | b[at + size_t(i)];
    return v;
}

bool readWave(const char* path, Wave& w) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0)
        return false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = le(b, at + 4, 4);
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            const int format = int(le(b, at + 8, 2));
            w.channels = int(le(b, at + 10, 2));
            w.rate = int(le(b, at + 12, 4));
            w.bits = int(le(b, at + 22, 2));
            w.isFloat = format == 3 || (format == 0xFFFE && le(b, at + 32, 2) == 3);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            const size_t end = (size == 0 || at + 8 + size > b.size()) ? b.size() : at + 8 + size;
            for (size_t p = at + 8; p + size_t(w.bits / 8) <= end; p += size_t(w.bits / 8)) {
                if (w.bits == 16)
                    w.samples.push_back(float(int16_t(le(b, p, 2))) / 32768.0f);
                else if (w.isFloat) {
                    const uint32_t u = le(b, p, 4);
                    float f;
                    std::memcpy(&f, &u, 4);
                    w.samples.push_back(f);
                }
            }
            return w.channels > 0 && w.rate > 0;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

// The loudest 100 ms RMS of channel (or of every channel with -1) in [from, to) seconds, in dB.
double loudest(const Wave& w, double from, double to, int channel) {
    const size_t frames = w.samples.size() / size_t(w.channels);
    const size_t window = size_t(kWindow * w.rate);
    double best = 1e-20;
    for (size_t start = size_t(from * w.rate);
         start + window <= std::min(frames, size_t(to * w.rate)); start += window / 4) {
        double sum = 0;
        int n = 0;
        for (size_t f = start; f < start + window; ++f)
            for (int c = 0; c < w.channels; ++c)
                if (channel < 0 || c == channel) {
                    const double v = w.samples[f * size_t(w.channels) + size_t(c)];
                    sum += v * v;
                    ++n;
                }
        best = std::max(best, sum / n);
    }
    return 10 * std::log10(best);
}

// Samples flattened at full scale: two running at the format's largest value in one channel.
// (A limiter may touch full scale for a sample; clipping holds it there.)
long clipped(const Wave& w, double from, double to) {
    const size_t step = size_t(w.channels);
    const float top = w.isFloat ? 1.0f : 32767.0f / 32768.0f;
    const size_t end = std::min(w.samples.size(), size_t(std::min(to, 1e6) * w.rate) * step);
    long n = 0;
    for (size_t i = size_t(from * w.rate) * step; i + step < end; ++i)
        n += std::fabs(w.samples[i]) >= top && w.samples[i + step] == w.samples[i];
    return n;
}

double peak(const Wave& w) {
    double p = 0;
    for (float v : w.samples)
        p = std::max(p, double(std::fabs(v)));
    return p;
}

} // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "/tmp/skarvion-fight-sound.wav";
    const std::string conf = out + ".conf";
    std::remove(out.c_str());
    if (FILE* f = std::fopen(conf.c_str(), "w")) {
        std::fprintf(f, "drivers = wave\n[wave]\nfile = %s\n", out.c_str());
        std::fclose(f);
    }
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    if (!openSound(float(kDefaultVolume) / 100)) {
        std::fprintf(stderr, "no sound device\n");
        return 1;
    }
    const FightSoundLevels levels = fightSoundLevels(1);
    setListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
    const LoopId ambient = startLoop(loadSound("Sounds/ambient.wav"), false);
    const LoopId engine = startLoop(loadSound("Sounds/engine.wav"), true);
    setLoopPosition(engine, {0, 0, 0.5f}); // the craft just ahead of the chase camera's eye
    setLoopLevel(ambient, 1, levels.ambientGain);
    setLoopLevel(engine, levels.enginePitch, levels.engineGain);
    SoundId fire[5];
    for (int i = 0; i < 5; ++i)
        fire[i] = loadSound(kFireSounds[i]);
    const auto start = std::chrono::steady_clock::now();
    auto now = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    wait(kBedSeconds + 0.3);
    double ahead[5], side[5];
    for (int i = 0; i < 5; ++i) {
        ahead[i] = now();
        SoundPlay how = levels.otherFire;
        how.gain *= otherFireTrim(i);
        playSoundWith(fire[i], {0, 0, -30}, how);
        wait(kShotGap);
    }
    for (int i = 0; i < 5; ++i) {
        side[i] = now();
        SoundPlay how = levels.otherFire;
        how.gain *= otherFireTrim(i);
        playSoundWith(fire[i], {30, 0, 0}, how);
        wait(kShotGap);
    }
    // Two fights: first as eight rivals make one (each firing every 0.4 s, a shield or rock hit
    // for every other firing), then the densest the game can start (six new sounds a frame,
    // frame after frame); shots from 5 to 40 units all round, hits near by.
    wait(0.5); // the last shot's window closes before the fights begin
    uint32_t draw = 12345;
    auto unit = [&draw] {
        draw = draw * 1664525u + 1013904223u;
        return float(draw >> 8) / 16777216.0f;
    };
    const SoundId hit = loadSound("Sounds/shield_hit.wav");
    auto startOne = [&](int n) {
        const float a = unit() * 6.2832f, r = 5 + 35 * unit();
        SoundPlay how = levels.otherFire;
        how.gain *= otherFireTrim(n % 5);
        how.pitch = 0.96f + 0.08f * unit();
        if (n == 5)
            playSoundAt(hit, {r * 0.2f * std::cos(a), 0, r * 0.2f * std::sin(a)}, levels.hitGain);
        else
            playSoundWith(fire[n % 5], {r * std::cos(a), 0, r * std::sin(a)}, how);
    };
    const double fightFrom = now();
    for (int frame = 0; frame < int(kFightSeconds * 60); ++frame) {
        for (int rival = 0; rival < 8; ++rival)
            if (unit() < (1.0f / 60) / 0.4f) {
                startOne(rival % 5);
                if (unit() < 0.5f)
                    startOne(5);
            }
        wait(1.0 / 60);
    }
    const double busyFrom = now();
    for (int frame = 0; frame < int(kBusySeconds * 60); ++frame) {
        for (int n = 0; n < 6; ++n)
            startOne(n);
        wait(1.0 / 60);
    }
    wait(0.3);
    closeSound();
    Wave w;
    if (!readWave(out.c_str(), w) || w.channels < 2) {
        std::fprintf(stderr, "could not read %s as stereo\n", out.c_str());
        return 1;
    }
    // The writer starts with the device: its clock and ours differ by the opening's delay at
    // most, well inside the windows' margins.
    const double bed = loudest(w, 0.3, kBedSeconds, -1);
    std::printf("bed (ambient + engine at full speed): %.1f dBFS over 100 ms\n", bed);
    std::printf("| weapon | 30 units ahead, above the bed | 30 units right: right - left |\n");
    std::printf("|---|---|---|\n");
    for (int i = 0; i < 5; ++i) {
        const double shot = loudest(w, ahead[i], ahead[i] + kShotGap, -1);
        const double right = loudest(w, side[i], side[i] + kShotGap, 1);
        const double left = loudest(w, side[i], side[i] + kShotGap, 0);
        std::printf("| %s | %+.1f dB | %+.1f dB |\n", kFireSounds[i] + 7, shot - bed, right - left);
    }
    std::printf("peak sample: %.3f of full scale (%d channels, %d Hz)\n", peak(w), w.channels,
                w.rate);
    std::printf("fight of 8 rivals (%.0f s): loudest 100 ms %.1f dBFS, %ld clipped samples\n",
                kFightSeconds, loudest(w, fightFrom, busyFrom, -1),
                clipped(w, fightFrom, busyFrom));
    std::printf("densest fight (%.0f s, 6 starts a frame): loudest 100 ms %.1f dBFS, %ld clipped "
                "samples\n",
                kBusySeconds, loudest(w, busyFrom, busyFrom + kBusySeconds, -1),
                clipped(w, busyFrom, 1e9));
    return 0;
}
