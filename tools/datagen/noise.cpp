// SPDX-License-Identifier: MIT
// noise.cpp -- lattice value noise with an integer hash, and its fractal sums
#include "noise.h"

#include <cmath>

// Turns integer lattice points into repeatable pseudo-random values, blends them into a smooth
// field, and sums that field over octaves in fbm and ridged. Results depend only on the arguments,
// with no table or stored state, so calls can come in any order. Changing a hash constant changes
// every value produced here.
static uint32_t mixBits(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Mixing after each coordinate makes order matter, so (1, 2, 3) and (3, 2, 1) take different
// paths. The unsigned casts let negative coordinates wrap predictably.
static uint32_t latticeHash(int32_t x, int32_t y, int32_t z, uint32_t seed) {
    uint32_t h = seed;
    h = mixBits(h ^ uint32_t(x) * 0x8DA6B343u);
    h = mixBits(h ^ uint32_t(y) * 0xD8163841u);
    h = mixBits(h ^ uint32_t(z) * 0xCB1AB31Fu);
    return h;
}

static float latticeValue(int32_t x, int32_t y, int32_t z, uint32_t seed) {
    // The top 24 bits fit a float exactly: 0 gives -1 and 16777215 gives just under 1.
    return float(latticeHash(x, y, z, seed) >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float hashUnit(uint32_t a, uint32_t b, uint32_t c) {
    return float(latticeHash(int32_t(a), int32_t(b), int32_t(c), 0x51ED270Bu) >> 8) *
           (1.0f / 16777216.0f);
}

// Twice the frequency, turned by a fixed rotation and shifted, so the lattices of successive
// octaves do not line up into visible grid lines.
static Vec3 nextOctave(const Vec3& q) {
    return Vec3(0.80f * q.y + 0.60f * q.z, -0.80f * q.x + 0.36f * q.y - 0.48f * q.z,
                -0.60f * q.x - 0.48f * q.y + 0.64f * q.z) *
               2.0f +
           Vec3(17.3f, -9.1f, 5.7f);
}

static float fade(float t) {
    // Slope and curvature are zero at t = 0 and t = 1, so neighbouring cells join smoothly.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float valueNoise(const Vec3& p, uint32_t seed) {
    // Floor, not truncation, keeps fractions in range below zero: -0.25 lies in cell -1 at 0.75.
    float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    int32_t x = int32_t(fx), y = int32_t(fy), z = int32_t(fz);
    float u = fade(p.x - fx), v = fade(p.y - fy), w = fade(p.z - fz);
    float c000 = latticeValue(x, y, z, seed), c100 = latticeValue(x + 1, y, z, seed);
    float c010 = latticeValue(x, y + 1, z, seed), c110 = latticeValue(x + 1, y + 1, z, seed);
    float c001 = latticeValue(x, y, z + 1, seed), c101 = latticeValue(x + 1, y, z + 1, seed);
    float c011 = latticeValue(x, y + 1, z + 1, seed);
    float c111 = latticeValue(x + 1, y + 1, z + 1, seed);
    float x00 = mix(c000, c100, u), x10 = mix(c010, c110, u);
    float x01 = mix(c001, c101, u), x11 = mix(c011, c111, u);
    return mix(mix(x00, x10, v), mix(x01, x11, v), w);
}

float fbm(const Vec3& p, int octaves, uint32_t seed, float gain) {
    float sum = 0, weight = 1, total = 0;
    Vec3 q = p;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * valueNoise(q, seed + uint32_t(i) * 0x9E3779B9u);
        total += weight;
        weight *= gain;
        q = nextOctave(q);
    }
    // With three octaves and gain 0.5 the total is 1.75; octaves must be at least 1.
    return sum / total;
}

float ridged(const Vec3& p, int octaves, uint32_t seed, float gain) {
    float sum = 0, weight = 1, total = 0;
    Vec3 q = p;
    for (int i = 0; i < octaves; ++i) {
        // Zero crossings become crests: noise 0 gives 1, while 0.5 or -0.5 gives 0.5, squared to
        // 0.25.
        float n = 1 - std::fabs(valueNoise(q, seed + uint32_t(i) * 0x9E3779B9u));
        sum += weight * n * n;
        total += weight;
        weight *= gain;
        q = nextOctave(q);
    }
    return sum / total;
}
