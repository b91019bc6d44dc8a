// SPDX-License-Identifier: MIT
// synth.h -- the sound generator's building blocks: tones, noise, filters, envelopes, levels
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Random;

// Every sound is mono at this rate. Only additions, multiplications and divisions of doubles
// (and sqrt) make the samples, never the C library's sin or exp: so gcc and clang builds, and
// every libm, write the same bytes.
constexpr int kSoundRate = 44100;   // frames per second
using Signal = std::vector<double>; // samples, full scale +-1

size_t sampleCount(double seconds); // frames in seconds, rounded

double sineTurns(double turns); // sin(2 pi turns) to about 1e-11, by a polynomial

// Adds a sine whose frequency glides linearly from startHz to endHz over the whole signal, at
// amplitude, decaying to 1/e every decaySeconds (0: no decay).
void addGlide(Signal& s, double startHz, double endHz, double amplitude, double decaySeconds);

// Adds a sine of exactly cycles periods over the whole signal, starting at phase (turns): the
// signal stays a seamless loop. amplitude is scaled by 1 + depth * sin of modCycles periods.
void addLoopTone(Signal& s, uint32_t cycles, double amplitude, double phase, uint32_t modCycles,
                 double depth, double modPhase);

// Adds uniform white noise in [-amplitude, amplitude), one draw a sample.
void addNoise(Signal& s, Random& random, double amplitude);

// One-pole low-pass at cutoffHz (first-order, -6 dB an octave). With circular the filter runs
// over the signal twice and keeps the second pass, so a loop stays seamless.
void lowPass(Signal& s, double cutoffHz, bool circular = false);
void highPass(Signal& s, double cutoffHz); // the signal less its low-pass

// Band-pass by a state-variable filter whose centre glides from startHz to endHz, with damping
// (0.1 narrow to 1.4 wide).
void bandPass(Signal& s, double startHz, double endHz, double damping);

// Multiplies by an envelope: a linear rise over attackSeconds, then a fall to 1/e every
// decaySeconds (0: none).
void shape(Signal& s, double attackSeconds, double decaySeconds);

// Raised-cosine fade in over inSeconds and out over outSeconds: the first and the last sample
// are zero.
void fadeEnds(Signal& s, double inSeconds, double outSeconds);

void mixInto(Signal& into, const Signal& s, double gain, size_t at = 0); // adds from frame at
void normalise(Signal& s, double peak); // scales so the largest magnitude is peak

// 16-bit samples, rounded to nearest, clamped to +-32767.
std::vector<int16_t> quantise(const Signal& s);
