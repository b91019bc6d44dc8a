// SPDX-License-Identifier: MIT
// sounds.h -- the game's sound effects, the engine loop and the ambient bed
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SoundClip {
    std::string fileName;         // under Sounds/
    std::vector<int16_t> samples; // mono, 44.1 kHz
    bool loop = false; // a loop: its last sample runs on into its first; else both ends are silent
};

// Thirteen sounds, every one drawn from its own stream of seed: the five firing sounds in weapon
// order (plasma, energy, blue, lightning, cool), a shot hitting a rock, a shot hitting a shield,
// the bounce off a rock, the engine loop (2 s), the ambient bed (20 s loop), the menu click, OK
// and a craft's death. Peaks below full scale.
std::vector<SoundClip> makeSounds(uint64_t seed);

// Writes makeSounds(seed) as WAV files into folder/Sounds/, which must exist. False, after a
// message on standard error, when a file cannot be written.
bool writeSounds(const std::string& folder, uint64_t seed);
