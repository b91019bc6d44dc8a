// SPDX-License-Identifier: MIT
// Random.cpp -- splitmix64 streams, seeded per asset from the generator's seed
#include "Random.h"

#include <cmath>

// Turns a seed and a name into a repeatable stream of numbers. The name's hash is mixed into the
// starting state, and every other method draws through next(), which moves that state on. Adding,
// removing or reordering a draw therefore changes all later values of the stream.
static uint32_t hashName(const std::string& name) {
    uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Random::Random(uint64_t seed, const std::string& name)
    : state_(seed * 0x9E3779B97F4A7C15ull ^ (uint64_t(hashName(name)) << 17)) {
    next();
}

uint64_t Random::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::uniform() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never
    // rounds up to 1.
    return float(next() >> 40) * (1.0f / 16777216.0f);
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * uniform();
}

float Random::gaussian() {
    // Box-Muller; 1 - uniform() keeps the logarithm away from zero.
    float u = 1.0f - uniform();
    float v = uniform();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * kPi * v);
}

Vec3 Random::unitVector() {
    // Equal slices of height cut equal areas from a sphere, so a uniform z favours no latitude.
    float z = range(-1, 1);
    float a = range(0, 2 * kPi);
    float r = std::sqrt(std::fmax(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

void Random::unitQuaternion(float q[4]) {
    // Shoemake's method: uniform over the rotation group.
    float u1 = uniform(), u2 = range(0, 2 * kPi), u3 = range(0, 2 * kPi);
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    q[0] = a * std::sin(u2);
    q[1] = a * std::cos(u2);
    q[2] = b * std::sin(u3);
    q[3] = b * std::cos(u3);
}
