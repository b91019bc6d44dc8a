// SPDX-License-Identifier: MIT
// synth.cpp -- oscillators, filters and envelopes in plain double arithmetic
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "Random.h"

namespace {

// Builds mono sounds in vectors of doubles that each step edits in place. Tones and noise add to
// what is already there, so layers can stack; filters, envelopes and fades then rewrite the
// samples. Filters start from zero state on each call, and only the Random passed to addNoise
// carries anything over. Levels may pass full scale on the way, as only quantise clamps.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPiD = 3.141592653589793;

// The per-sample factor that falls to 1/e over seconds, from 1 - x + x^2/2 - x^3/6 (x is far
// below 0.01 for every decay here).
double decayFactor(double seconds) {
    if (seconds <= 0)
        return 1;
    const double x = 1.0 / (seconds * kSoundRate);
    return 1 - x + x * x / 2 - x * x * x / 6;
}

} // namespace

size_t sampleCount(double seconds) {
    return size_t(std::floor(seconds * kSoundRate + 0.5));
}

double sineTurns(double turns) {
    // Drops whole turns; the fold below then brings x into -pi/2 to pi/2, where the series
    // converges fast. 0.4 turns is 2.513, folded to pi - 2.513 = 0.628, which has the same sine,
    // 0.588.
    double x = (turns - std::floor(turns + 0.5)) * kTwoPi; // -pi to pi
    if (x > kHalfPi)
        x = kPiD - x;
    else if (x < -kHalfPi)
        x = -kPiD - x;
    const double x2 = x * x;
    // Taylor series to x^17 / 17!, by Horner.
    double sum = 1.0 / 355687428096000.0;
    sum = sum * -x2 + 1.0 / 1307674368000.0;
    sum = sum * -x2 + 1.0 / 6227020800.0;
    sum = sum * -x2 + 1.0 / 39916800.0;
    sum = sum * -x2 + 1.0 / 362880.0;
    sum = sum * -x2 + 1.0 / 5040.0;
    sum = sum * -x2 + 1.0 / 120.0;
    sum = sum * -x2 + 1.0 / 6.0;
    sum = sum * -x2 + 1.0;
    return sum * x;
}

void addGlide(Signal& s, double startHz, double endHz, double amplitude, double decaySeconds) {
    const double step = 1.0 / double(s.size() > 1 ? s.size() - 1 : 1);
    const double k = decayFactor(decaySeconds);
    double phase = 0, level = amplitude;
    for (size_t i = 0; i < s.size(); ++i) {
        const double hz = startHz + (endHz - startHz) * (double(i) * step);
        s[i] += level * sineTurns(phase);
        // The phase is summed sample by sample because the sine of hz times elapsed time would
        // glide twice as far: 200 to 100 Hz would end at 0 Hz.
        phase += hz / kSoundRate;
        phase -= std::floor(phase);
        level *= k;
    }
}

// With 3 cycles over 4 samples the turns run 0, 3/4, 2/4, 1/4, and index 4 would give 0 again.
void addLoopTone(Signal& s, uint32_t cycles, double amplitude, double phase, uint32_t modCycles,
                 double depth, double modPhase) {
    const uint64_t n = s.size();
    for (uint64_t i = 0; i < n; ++i) {
        // Exact turns from integers: sample n would be sample 0 again.
        const double turns = double(uint64_t(cycles) * i % n) / double(n);
        const double modTurns = double(uint64_t(modCycles) * i % n) / double(n);
        const double level = amplitude * (1 + depth * sineTurns(modTurns + modPhase));
        s[i] += level * sineTurns(turns + phase);
    }
}

void addNoise(Signal& s, Random& random, double amplitude) {
    for (double& v : s) {
        const double draw = random.uniform();
        v += amplitude * (2 * draw - 1);
    }
}

void lowPass(Signal& s, double cutoffHz, bool circular) {
    const double w = kTwoPi * cutoffHz / kSoundRate;
    const double a = w / (1 + w);
    double y = 0;
    // This extra pass leaves s unchanged and only warms up y, so the second pass starts from the
    // state that the end of the loop leaves behind.
    if (circular)
        for (double v : s)
            y += a * (v - y);
    for (double& v : s) {
        y += a * (v - y);
        v = y;
    }
}

void highPass(Signal& s, double cutoffHz) {
    Signal low = s;
    lowPass(low, cutoffHz);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] -= low[i];
}

void bandPass(Signal& s, double startHz, double endHz, double damping) {
    const double step = 1.0 / double(s.size() > 1 ? s.size() - 1 : 1);
    double low = 0, band = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double hz = startHz + (endHz - startHz) * (double(i) * step);
        const double f = 2 * sineTurns(hz / (2.0 * kSoundRate));
        // high uses the old low and band, band then takes the new high, and low the new band.
        // Reordering these updates changes the filter's tuning and stability.
        const double high = s[i] - low - damping * band;
        band += f * high;
        low += f * band;
        s[i] = band;
    }
}

void shape(Signal& s, double attackSeconds, double decaySeconds) {
    const double attack = double(sampleCount(attackSeconds));
    const double k = decayFactor(decaySeconds);
    double level = 1;
    for (size_t i = 0; i < s.size(); ++i) {
        // Decay waits until the attack is over, so the sample at index attack gets the full level.
        // An attack of 0 samples never reaches the division.
        const double rise = double(i) < attack ? double(i) / attack : 1;
        s[i] *= rise * level;
        if (double(i) >= attack)
            level *= k;
    }
}

void fadeEnds(Signal& s, double inSeconds, double outSeconds) {
    const size_t n = s.size();
    // Capped at half the signal so that the two fades cannot overlap. A length of 0 skips its
    // loop, and with it the division.
    const size_t in = std::min(sampleCount(inSeconds), n / 2);
    const size_t out = std::min(sampleCount(outSeconds), n / 2);
    for (size_t i = 0; i < in; ++i)
        s[i] *= 0.5 - 0.5 * sineTurns(0.25 + 0.5 * double(i) / double(in));
    for (size_t i = 0; i < out; ++i)
        s[n - 1 - i] *= 0.5 - 0.5 * sineTurns(0.25 + 0.5 * double(i) / double(out));
}

// Whatever would run past the end of into is cut off; into never grows.
void mixInto(Signal& into, const Signal& s, double gain, size_t at) {
    for (size_t i = 0; i < s.size() && at + i < into.size(); ++i)
        into[at + i] += gain * s[i];
}

void normalise(Signal& s, double peak) {
    double largest = 0;
    for (double v : s)
        largest = std::fmax(largest, std::fabs(v));
    if (largest > 0)
        for (double& v : s)
            v *= peak / largest;
}

std::vector<int16_t> quantise(const Signal& s) {
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const double v = std::floor(s[i] * 32767 + 0.5);
        // Clamped before the cast, because converting a double outside the range of int16_t is
        // undefined. 1.0 gives floor(32767.5) = 32767 and -1.0 gives -32767.
        out[i] = int16_t(v > 32767 ? 32767 : (v < -32767 ? -32767 : v));
    }
    return out;
}
