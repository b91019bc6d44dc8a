// SPDX-License-Identifier: MIT
// sounds.cpp -- the recipe of each sound: tones, noise and filters, shaped and levelled
#include "sounds.h"

#include "Random.h"
#include "synth.h"
#include "wavWriter.h"

namespace {

constexpr double kEffectPeak = 0.7; // one-shots: 3 dB below full scale
constexpr double kEnginePeak = 0.6;
constexpr double kAmbientPeak = 0.5;
constexpr double kEngineSeconds = 2;
constexpr double kAmbientSeconds = 20;

Signal blank(double seconds) {
    return Signal(sampleCount(seconds), 0.0);
}

// Noise through a band round centreHz (damping as bandPass), shaped by attack and decay.
Signal noiseBurst(Random& random, double seconds, double startHz, double endHz, double damping,
                  double attack, double decay) {
    Signal s = blank(seconds);
    addNoise(s, random, 1);
    bandPass(s, startHz, endHz, damping);
    shape(s, attack, decay);
    return s;
}

// A one-shot from its raw signal: levelled, with short fades so neither end clicks.
std::vector<int16_t> finishEffect(Signal s) {
    normalise(s, kEffectPeak);
    fadeEnds(s, 0.003, 0.02);
    normalise(s, kEffectPeak);
    return quantise(s);
}

// Plasma: the slowest, heaviest shot. A low whoomp falling from 300 Hz, with a breath of noise.
std::vector<int16_t> plasmaFire(Random& random) {
    Signal s = blank(0.55);
    const double start = random.range(280, 320);
    addGlide(s, start, 70, 1.0, 0.18);
    addGlide(s, start * 2, 140, 0.35, 0.1);
    mixInto(s, noiseBurst(random, 0.55, 500, 200, 0.8, 0.005, 0.1), 0.5);
    shape(s, 0.01, 0);
    return finishEffect(s);
}

// Energy: the fastest, weakest. A short bright zap, a buzz of harmonics falling an octave.
std::vector<int16_t> energyFire(Random& random) {
    Signal s = blank(0.16);
    const double start = random.range(1700, 1900);
    for (int n = 1; n <= 6; ++n)
        addGlide(s, start * n, start * n * 0.5, 1.0 / n, 0.05);
    return finishEffect(s);
}

// Blue: fast and clean. A bell-like ping with an inharmonic partial.
std::vector<int16_t> blueFire(Random& random) {
    Signal s = blank(0.3);
    const double pitch = random.range(1200, 1300);
    addGlide(s, pitch, pitch * 0.88, 1.0, 0.08);
    addGlide(s, pitch * 2.76, pitch * 2.6, 0.4, 0.04);
    return finishEffect(s);
}

// Lightning: a crackle of hissing noise in random bursts.
std::vector<int16_t> lightningFire(Random& random) {
    Signal s = blank(0.4);
    addNoise(s, random, 1);
    highPass(s, 2500);
    lowPass(s, 6000);
    const size_t burst = sampleCount(0.012);
    for (size_t at = 0; at < s.size(); at += burst) {
        const double draw = random.uniform();
        const double level = draw * draw;
        for (size_t i = at; i < at + burst && i < s.size(); ++i)
            s[i] *= level;
    }
    shape(s, 0.002, 0.14);
    return finishEffect(s);
}

// Cool: an airy chirp rising a fifth, in two voices with a quick vibrato.
std::vector<int16_t> coolFire(Random& random) {
    Signal s = blank(0.45);
    const double start = random.range(480, 540);
    addGlide(s, start, start * 1.5, 1.0, 0);
    addGlide(s, start * 1.5, start * 2.25, 0.4, 0);
    Signal vibrato = blank(0.45);
    addGlide(vibrato, 18, 18, 0.25, 0);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 1 + vibrato[i];
    shape(s, 0.03, 0.15);
    return finishEffect(s);
}

// A shot on a rock: a dull thud and a spray of grit.
std::vector<int16_t> rockHit(Random& random) {
    Signal s = blank(0.35);
    addGlide(s, 150, 60, 1.0, 0.07);
    mixInto(s, noiseBurst(random, 0.35, 1800, 700, 0.9, 0.001, 0.06), 1.2);
    return finishEffect(s);
}

// A shot on a shield: a shimmer of detuned tones with the ripple's tremolo over a falling hiss.
std::vector<int16_t> shieldHit(Random& random) {
    Signal s = blank(0.7);
    const double base = random.range(420, 460);
    for (double ratio : {1.0, 1.26, 1.5, 2.0}) {
        const double detune = random.range(-4, 4);
        addGlide(s, base * ratio + detune, base * ratio * 0.97, 1.0 / ratio, 0.25);
    }
    Signal ripple = blank(0.7);
    addGlide(ripple, 14, 8, 0.5, 0);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 1 + ripple[i];
    mixInto(s, noiseBurst(random, 0.7, 4000, 900, 0.5, 0.002, 0.15), 1.0);
    return finishEffect(s);
}

// The craft off a rock: a heavy thump under a metallic clank.
std::vector<int16_t> bounce(Random& random) {
    Signal s = blank(0.6);
    addGlide(s, 95, 38, 1.0, 0.2);
    addGlide(s, 190, 76, 0.4, 0.1);
    const double clank = random.range(200, 230);
    for (double ratio : {1.0, 2.32, 4.25, 6.63})
        addGlide(s, clank * ratio, clank * ratio, 0.5 / ratio, 0.12);
    mixInto(s, noiseBurst(random, 0.6, 2500, 600, 1.2, 0.001, 0.03), 1.2);
    return finishEffect(s);
}

// The engine: a 55 Hz hum with its harmonics and a low rumble, throbbing three times a loop.
// Every component repeats a whole number of times in the loop, the rumble is filtered round it.
std::vector<int16_t> engine(Random& random) {
    Signal s = blank(kEngineSeconds);
    const uint32_t fundamental = 110; // cycles in 2 s: 55 Hz
    const double amplitudes[] = {1.0, 0.6, 0.45, 0.3, 0.0, 0.2};
    for (uint32_t n = 1; n <= 6; ++n) {
        const double phase = random.uniform();
        addLoopTone(s, fundamental * n, amplitudes[n - 1], phase, 3, 0.15, 0);
    }
    Signal rumble = blank(kEngineSeconds);
    addNoise(rumble, random, 1);
    lowPass(rumble, 300, true);
    lowPass(rumble, 300, true);
    mixInto(s, rumble, 4.0);
    normalise(s, kEnginePeak);
    return quantise(s);
}

// The ambient bed: a slow drone of low tones, each swelling and fading on its own slow cycle,
// over a soft wind. 20 s that loop without a seam.
std::vector<int16_t> ambient(Random& random) {
    Signal s = blank(kAmbientSeconds);
    // Cycles in 20 s: 55, 82.5, 110.1, 164.8 and 220.2 Hz; the pairs close in pitch beat slowly.
    const uint32_t tones[] = {1100, 1650, 2202, 3296, 4404};
    const double amplitudes[] = {1.0, 0.7, 0.5, 0.35, 0.2};
    for (int t = 0; t < 5; ++t) {
        const double phase = random.uniform();
        const double modPhase = random.uniform();
        addLoopTone(s, tones[t], amplitudes[t], phase, uint32_t(t % 3 + 1), 0.35, modPhase);
    }
    Signal wind = blank(kAmbientSeconds);
    addNoise(wind, random, 1);
    lowPass(wind, 250, true);
    lowPass(wind, 250, true);
    Signal gust = blank(kAmbientSeconds);
    const double gustPhase = random.uniform();
    addLoopTone(gust, 2, 0.5, gustPhase, 0, 0, 0);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += wind[i] * 6 * (1 + gust[i]);
    normalise(s, kAmbientPeak);
    return quantise(s);
}

// A menu choice: a short tick.
std::vector<int16_t> menuClick(Random& random) {
    Signal s = blank(0.06);
    addGlide(s, 2400, 2200, 1.0, 0.008);
    mixInto(s, noiseBurst(random, 0.06, 5000, 5000, 1.0, 0.0005, 0.003), 0.5);
    return finishEffect(s);
}

// OK: two rising bell notes, a fifth apart.
std::vector<int16_t> okChime(Random& random) {
    Signal s = blank(0.45);
    const double pitch = random.range(640, 680);
    Signal first = blank(0.15), second = blank(0.33);
    addGlide(first, pitch, pitch, 1.0, 0.06);
    addGlide(first, pitch * 2, pitch * 2, 0.3, 0.03);
    addGlide(second, pitch * 1.5, pitch * 1.5, 1.0, 0.1);
    addGlide(second, pitch * 3, pitch * 3, 0.3, 0.05);
    fadeEnds(first, 0.002, 0.01);
    mixInto(s, first, 1.0);
    mixInto(s, second, 1.0, sampleCount(0.12));
    return finishEffect(s);
}

// A craft's death: an explosion, noise whose band falls from 3 kHz, over a sinking boom.
std::vector<int16_t> death(Random& random) {
    Signal s = noiseBurst(random, 1.6, 3000, 150, 1.0, 0.004, 0.45);
    addGlide(s, 65, 28, 0.6, 0.5);
    lowPass(s, 4000);
    return finishEffect(s);
}

// A shot hit the player's craft: two short, hard, falling beeps, a warning under the shield hit.
std::vector<int16_t> hitWarning(Random& random) {
    Signal s = blank(0.24);
    const double pitch = random.range(880, 920);
    Signal first = blank(0.09), second = blank(0.09);
    for (int n = 1; n <= 5; n += 2) { // odd harmonics: a hard, square-like edge
        addGlide(first, pitch * n, pitch * n * 0.94, 1.0 / n, 0.04);
        addGlide(second, pitch * 0.8 * n, pitch * 0.8 * n * 0.94, 1.0 / n, 0.04);
    }
    fadeEnds(first, 0.002, 0.01);
    fadeEnds(second, 0.002, 0.01);
    mixInto(s, first, 1.0);
    mixInto(s, second, 1.0, sampleCount(0.12));
    return finishEffect(s);
}

// The player's craft destroyed another: three rising bell notes, a major arpeggio.
std::vector<int16_t> killConfirm(Random& random) {
    Signal s = blank(0.6);
    const double pitch = random.range(520, 540);
    const double steps[] = {1.0, 1.25, 1.5};
    for (int n = 0; n < 3; ++n) {
        Signal note = blank(n == 2 ? 0.36 : 0.14);
        addGlide(note, pitch * steps[n], pitch * steps[n], 1.0, n == 2 ? 0.12 : 0.05);
        addGlide(note, pitch * steps[n] * 2, pitch * steps[n] * 2, 0.3, 0.04);
        fadeEnds(note, 0.002, 0.01);
        mixInto(s, note, 1.0, sampleCount(0.09 * n));
    }
    return finishEffect(s);
}

struct Recipe {
    const char* fileName;
    std::vector<int16_t> (*make)(Random&);
    bool loop;
};

const Recipe kRecipes[] = {
    {"plasma_fire.wav", plasmaFire, false},
    {"energy_fire.wav", energyFire, false},
    {"blue_fire.wav", blueFire, false},
    {"lightning_fire.wav", lightningFire, false},
    {"cool_fire.wav", coolFire, false},
    {"rock_hit.wav", rockHit, false},
    {"shield_hit.wav", shieldHit, false},
    {"bounce.wav", bounce, false},
    {"engine.wav", engine, true},
    {"ambient.wav", ambient, true},
    {"menu_click.wav", menuClick, false},
    {"ok.wav", okChime, false},
    {"death.wav", death, false},
    {"hit_warning.wav", hitWarning, false},
    {"kill_confirm.wav", killConfirm, false},
};

} // namespace

std::vector<SoundClip> makeSounds(uint64_t seed) {
    std::vector<SoundClip> clips;
    for (const Recipe& recipe : kRecipes) {
        Random random(seed, std::string("sound ") + recipe.fileName);
        clips.push_back({recipe.fileName, recipe.make(random), recipe.loop});
    }
    return clips;
}

bool writeSounds(const std::string& folder, uint64_t seed) {
    bool ok = true;
    for (const SoundClip& clip : makeSounds(seed))
        ok = writeWav(folder + "/Sounds/" + clip.fileName, clip.samples, kSoundRate) && ok;
    return ok;
}
