// SPDX-License-Identifier: MIT
// soundService_test.cpp -- the sound service played through OpenAL Soft's wave writer: a sound
// loaded from a file plays where it is put, left or right of the listener as it faces
#include "platform/sound.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;

void put(Bytes& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// A 440 Hz tone, mono 16-bit at 44.1 kHz, as a WAV file's bytes.
Bytes toneFile(double seconds) {
    const uint32_t frames = uint32_t(seconds * 44100);
    Bytes b = {'R', 'I', 'F', 'F'};
    put(b, 36 + frames * 2, 4);
    for (char c : std::string("WAVEfmt "))
        b.push_back(uint8_t(c));
    put(b, 16, 4);
    put(b, 1, 2);
    put(b, 1, 2);
    put(b, 44100, 4);
    put(b, 88200, 4);
    put(b, 2, 2);
    put(b, 16, 2);
    for (char c : std::string("data"))
        b.push_back(uint8_t(c));
    put(b, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i)
        put(b, uint32_t(int16_t(20000 * std::sin(2 * M_PI * 440 * i / 44100.0))), 2);
    return b;
}

// The energy of each channel in [from, to) seconds of the wave writer's stereo float output.
struct Stereo {
    double left = 0, right = 0;
};
Stereo energy(const Bytes& file, double from, double to) {
    Stereo e;
    size_t at = 12;
    while (at + 8 <= file.size() && std::memcmp(&file[at], "data", 4) != 0) {
        uint32_t length;
        std::memcpy(&length, &file[at + 4], 4);
        at += 8 + length;
    }
    at += 8;
    for (size_t frame = size_t(from * 44100); frame < size_t(to * 44100); ++frame) {
        const size_t p = at + frame * 8;
        if (p + 8 > file.size())
            break;
        float l, r;
        std::memcpy(&l, &file[p], 4);
        std::memcpy(&r, &file[p + 4], 4);
        e.left += double(l) * l;
        e.right += double(r) * r;
    }
    return e;
}

void waitSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

} // namespace

// One test: the service opens once per process.
TEST(SoundService, PlaysALoadedSoundOnTheSideOfTheListenerItIsOn) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string written = dir.path("written.wav");
    {
        std::ofstream conf(dir.path("alsoft.conf"));
        conf << "drivers = wave\n[wave]\nfile = " << written << "\n";
    }
    setenv("ALSOFT_CONF", dir.path("alsoft.conf").c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    const std::string tone = dir.write("tone.wav", toneFile(0.3));
    const std::string broken = dir.write("broken.wav", Bytes{'R', 'I', 'F', 'F', 200, 0, 0, 0});

    EXPECT_EQ(loadSound(tone.c_str()), kNoSound) << "loads before the service is open";
    ASSERT_TRUE(openSound(1.0f));
    EXPECT_TRUE(openSound(0.5f)) << "a second call keeps the open service";
    EXPECT_EQ(loadSound(broken.c_str()), kNoSound);
    EXPECT_EQ(loadSound(dir.path("absent.wav").c_str()), kNoSound);
    const SoundId sound = loadSound(tone.c_str());
    ASSERT_NE(sound, kNoSound);

    // The listener at (10, 0, 0) faces -z with +y up: +x is its right. It turns at 0.5 s to face
    // +z, and the same place is then on its left.
    setListener({10, 0, 0}, {0, 0, -1}, {0, 1, 0});
    playSoundAt(sound, {12, 0, 0}, 1.0f);
    waitSeconds(0.5);
    setListener({10, 0, 0}, {0, 0, 1}, {0, 1, 0});
    playSoundAt(sound, {12, 0, 0}, 1.0f);
    waitSeconds(0.5);
    closeSound();
    EXPECT_FALSE(soundOpen());
    EXPECT_FALSE(openSound(1.0f)) << "closed for good";
    playSoundAt(sound, {0, 0, 0}, 1.0f); // does nothing once closed

    std::ifstream in(written, std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(file.size(), 44100u * 8 / 2) << "the wave writer wrote under half a second";
    const Stereo first = energy(file, 0.0, 0.45), second = energy(file, 0.5, 0.95);
    EXPECT_GT(first.right, 2 * first.left) << "facing -z, a sound at +x is on the right";
    EXPECT_GT(second.left, 2 * second.right) << "facing +z, a sound at +x is on the left";
    EXPECT_GT(first.right, 1.0) << "hardly any sound written";
}
