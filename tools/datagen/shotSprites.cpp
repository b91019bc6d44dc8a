// SPDX-License-Identifier: MIT
// shotSprites.cpp -- radial glows with their own colour ramps, turbulence and lightning arcs
#include "shotSprites.h"

#include <cmath>

#include "Random.h"
#include "noise.h"

namespace {

constexpr int kSize = 128;
constexpr float kFadeStart = 0.72f,
                kFadeEnd = 0.94f; // radius (1 = half the image) where alpha ends

struct Glow {
    Vec3 core, middle, rim; // colours from the centre outwards
    float coreRadius;       // where the white-hot core gives way to the colour
    float haloRadius;       // width of the soft outer glow
    float turbulence;       // how much noise breaks up the halo
};

// Position of texel (x, row) from the centre, in units of half the image.
Vec3 offsetOf(int x, int row) {
    return Vec3((float(x) + 0.5f) / (kSize / 2) - 1, (float(row) + 0.5f) / (kSize / 2) - 1, 0);
}

float window(float r) {
    return 1 - smoothstep(kFadeStart, kFadeEnd, r);
}

Vec3 rampColour(const Glow& g, float r) {
    float a = smoothstep(0.0f, g.coreRadius * 1.6f, r);
    float b = smoothstep(g.coreRadius, 0.6f, r);
    return lerp(lerp(g.core, g.middle, a), g.rim, b);
}

Image glowSprite(const Glow& g, uint32_t seed) {
    Image image(kSize, kSize);
    for (int row = 0; row < kSize; ++row)
        for (int x = 0; x < kSize; ++x) {
            Vec3 p = offsetOf(x, row);
            float r = length(p);
            float swirl = fbm(p * 3.5f + Vec3(0, 0, 2.0f), 4, seed);
            float rn = r * (1 + g.turbulence * swirl); // a ragged, living edge
            float core = std::exp(-std::pow(rn / g.coreRadius, 2.0f));
            float halo = std::exp(-std::pow(rn / g.haloRadius, 2.0f));
            float alpha = std::fmin(1.0f, core + 0.85f * halo) * window(r);
            Vec3 c = rampColour(g, rn);
            image.at(x, row) = {c.x, c.y, c.z, alpha};
        }
    return image;
}

// Distance from p to the segment a-b.
float segmentDistance(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float t = clamp01(dot(p - a, ab) / dot(ab, ab));
    return length(p - (a + ab * t));
}

struct Segment {
    Vec3 a, b;
    float width;
};

// Jagged bolts from near the centre outwards, each a random walk with a branch or two.
std::vector<Segment> lightningBolts(Random& rng) {
    std::vector<Segment> bolts;
    const int count = 7;
    for (int i = 0; i < count; ++i) {
        float heading = 2 * kPi * (float(i) + rng.range(0.1f, 0.9f)) / count;
        Vec3 p(0.12f * std::cos(heading), 0.12f * std::sin(heading), 0);
        float reach = rng.range(0.55f, 0.7f);
        float width = 0.036f;
        while (length(p) < reach) {
            heading += rng.range(-0.9f, 0.9f);
            float dirAngle = std::atan2(p.y, p.x);
            // Steer back outwards so the bolt does not curl round the core.
            float turn = std::remainder(heading - dirAngle, 2 * kPi);
            heading = dirAngle + turn * 0.6f;
            Vec3 q = p + Vec3(std::cos(heading), std::sin(heading), 0) * rng.range(0.06f, 0.11f);
            bolts.push_back({p, q, width});
            if (rng.uniform() < 0.25f) { // a short fork
                // One draw a statement: the operands of * are evaluated in either order.
                const float side = rng.uniform() < 0.5f ? -1.0f : 1.0f;
                const float fork = heading + side * rng.range(0.5f, 1.0f);
                Vec3 f = q + Vec3(std::cos(fork), std::sin(fork), 0) * rng.range(0.07f, 0.13f);
                bolts.push_back({q, f, width * 0.7f});
            }
            p = q;
            width *= 0.88f;
        }
    }
    return bolts;
}

Image lightningSprite(uint32_t seed, Random& rng) {
    const Vec3 violet(0.62f, 0.35f, 1.0f), white(1, 1, 1);
    std::vector<Segment> bolts = lightningBolts(rng);
    Image image(kSize, kSize);
    for (int row = 0; row < kSize; ++row)
        for (int x = 0; x < kSize; ++x) {
            Vec3 p = offsetOf(x, row);
            float r = length(p);
            float arc = 0, arcCore = 0;
            for (const Segment& s : bolts) {
                float d = segmentDistance(p, s.a, s.b);
                arc = std::fmax(arc, std::exp(-std::pow(d / (s.width * 2.2f), 2.0f)));
                arcCore = std::fmax(arcCore, std::exp(-std::pow(d / (s.width * 0.6f), 2.0f)));
            }
            float flicker = 0.75f + 0.25f * fbm(p * 6.0f, 3, seed);
            float core = std::exp(-std::pow(r / 0.16f, 2.0f));
            float halo = 0.45f * std::exp(-std::pow(r / 0.42f, 2.0f)) * flicker;
            float alpha = std::fmin(1.0f, core + halo + arc * 0.9f) * window(r);
            float whiteness = std::fmin(1.0f, core * 1.2f + arcCore * 0.8f);
            Vec3 c = lerp(violet, white, whiteness);
            image.at(x, row) = {c.x, c.y, c.z, alpha};
        }
    return image;
}

} // namespace

std::vector<ShotSprite> makeShotSprites(uint64_t seed) {
    Random rng(seed, "shot sprites");
    const Glow plasma{
        {1.0f, 0.96f, 0.82f}, {1.0f, 0.50f, 0.10f}, {0.95f, 0.10f, 0.70f}, 0.20f, 0.55f, 0.35f};
    const Glow energy{
        {1.0f, 1.0f, 0.86f}, {0.86f, 1.0f, 0.22f}, {0.38f, 0.92f, 0.10f}, 0.18f, 0.50f, 0.15f};
    const Glow blue{
        {0.92f, 0.96f, 1.0f}, {0.30f, 0.62f, 1.0f}, {0.10f, 0.22f, 1.0f}, 0.16f, 0.50f, 0.22f};
    const Glow cool{
        {0.88f, 1.0f, 1.0f}, {0.25f, 0.92f, 0.88f}, {0.0f, 0.52f, 0.62f}, 0.22f, 0.55f, 0.10f};
    std::vector<ShotSprite> sprites;
    sprites.push_back({"plasma_ball.tga", glowSprite(plasma, uint32_t(rng.next()))});
    sprites.push_back({"energy_ball.tga", glowSprite(energy, uint32_t(rng.next()))});
    sprites.push_back({"blue_ball.tga", glowSprite(blue, uint32_t(rng.next()))});
    uint32_t lightningSeed = uint32_t(rng.next());
    sprites.push_back({"lightning_ball.tga", lightningSprite(lightningSeed, rng)});
    sprites.push_back({"cool_ball.tga", glowSprite(cool, uint32_t(rng.next()))});
    return sprites;
}
