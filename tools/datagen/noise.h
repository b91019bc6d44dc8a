// SPDX-License-Identifier: MIT
// noise.h -- value noise and its fractal sums: the grain of rock, metal, nebulae and rock shapes
#pragma once

#include <cstdint>

#include "Vec3.h"

// Smooth value noise in [-1, 1] at p: random values on the integer lattice, blended with a quintic
// fade so the field and its slope are continuous. Each seed gives an independent field.
float valueNoise(const Vec3& p, uint32_t seed);

// Fractal sum of octaves of valueNoise, each at twice the frequency and `gain` times the weight of
// the one before, normalised back to [-1, 1].
float fbm(const Vec3& p, int octaves, uint32_t seed, float gain = 0.5f);

// 1 - |noise| summed the same way: sharp crests, for filaments and dust lanes. In [0, 1].
float ridged(const Vec3& p, int octaves, uint32_t seed, float gain = 0.5f);

// A random value in [0, 1) for an integer triple: per-texel dither and the like.
float hashUnit(uint32_t a, uint32_t b, uint32_t c);
