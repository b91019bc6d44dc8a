// SPDX-License-Identifier: MIT
// skyBox.cpp -- the sky as a function of direction (background, galactic band, nebula, stars),
// sampled through the sky box's face table
#include "skyBox.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "Random.h"
#include "noise.h"
#include "skyFaces.h"

namespace {

constexpr int kSize = 1024;
constexpr int kFieldStars = 9000, kBandStars = 8000, kGlowStars = 22;

// A face of the box as an affine map from texture coordinates to the box surface:
// P(s, t) = origin + s * perS + t * perT (the faces are axis-aligned rectangles).
struct FaceFrame {
    Vec3 origin, perS, perT;
    int axis;   // the coordinate that is constant on the face
    float side; // its value there: -10 or 10, or -5 or 5 for the floor and the ceiling
};

FaceFrame frameOf(const SkyFace& face) {
    const SkyCorner& a = face.corners[0];
    const SkyCorner *b = nullptr, *c = nullptr;
    for (const SkyCorner& k : face.corners) {
        if (k.t == a.t && k.s != a.s)
            b = &k;
        if (k.s == a.s && k.t != a.t)
            c = &k;
    }
    FaceFrame f;
    f.perS = (b->p - a.p) * (1.0f / (b->s - a.s));
    f.perT = (c->p - a.p) * (1.0f / (c->t - a.t));
    f.origin = a.p - f.perS * a.s - f.perT * a.t;
    f.axis = 0;
    for (int i = 0; i < 3; ++i)
        if (a.p[i] == b->p[i] && a.p[i] == c->p[i])
            f.axis = i;
    f.side = a.p[f.axis];
    return f;
}

// Texel (x, row) shows the box point at the texel's centre; rows run bottom-up like t.
Vec3 texelPoint(const FaceFrame& f, float x, float row) {
    return f.origin + f.perS * ((x + 0.5f) / kSize) + f.perT * ((row + 0.5f) / kSize);
}

struct Star {
    Vec3 dir;
    Vec3 colour;
    float flux;  // peak brightness before the tone curve
    float sigma; // angular radius of the core, radians
    float glow;  // weight of the soft glow round the brightest stars, 0 for most
};

struct SkyField {
    uint32_t nebulaSeed, warpSeed, regionSeed, hueSeed, bandSeed, dustSeed;
    Vec3 bandNormal; // the galactic band is the great circle facing this way
    Vec3 bandU, bandV;
    std::vector<Star> stars;
};

Vec3 starColour(Random& rng) {
    // Blue-white to red, weighted like a sky seen by eye: mostly white and pale yellow.
    static const struct {
        float share;
        Vec3 colour;
    } kinds[] = {{0.18f, {0.70f, 0.82f, 1.0f}},
                 {0.34f, {1.0f, 1.0f, 1.0f}},
                 {0.26f, {1.0f, 0.94f, 0.78f}},
                 {0.14f, {1.0f, 0.78f, 0.52f}},
                 {0.08f, {1.0f, 0.58f, 0.42f}}};
    float u = rng.uniform();
    for (const auto& k : kinds) {
        if (u < k.share)
            return k.colour;
        u -= k.share;
    }
    return kinds[1].colour;
}

SkyField makeField(uint64_t seed) {
    Random rng(seed, "sky");
    SkyField f;
    f.nebulaSeed = uint32_t(rng.next());
    f.warpSeed = uint32_t(rng.next());
    f.regionSeed = uint32_t(rng.next());
    f.hueSeed = uint32_t(rng.next());
    f.bandSeed = uint32_t(rng.next());
    f.dustSeed = uint32_t(rng.next());
    f.bandNormal = rng.unitVector();
    f.bandU = normalize(
        cross(f.bandNormal, std::fabs(f.bandNormal.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0)));
    f.bandV = cross(f.bandNormal, f.bandU);
    auto addStar = [&](const Vec3& dir, float flux, float glow) {
        f.stars.push_back(
            {dir, starColour(rng), flux, 0.0019f + 0.0004f * std::fmin(flux, 3.0f), glow});
    };
    // Many faint stars, few bright ones: a power law of brightness.
    auto faintFlux = [&] {
        return std::fmin(3.0f, 0.035f * std::pow(1.0f - rng.uniform(), -0.7f));
    };
    // One draw a statement: the compiler picks the order of a call's arguments. The brightness
    // first is the order gcc took when both were arguments, which keeps the sky's bytes.
    for (int i = 0; i < kFieldStars; ++i) {
        const float flux = faintFlux();
        addStar(rng.unitVector(), flux, 0);
    }
    for (int i = 0; i < kBandStars; ++i) {
        float a = rng.range(0, 2 * kPi);
        Vec3 d =
            f.bandU * std::cos(a) + f.bandV * std::sin(a) + f.bandNormal * (0.10f * rng.gaussian());
        addStar(normalize(d), faintFlux() * 0.8f, 0);
    }
    for (int i = 0; i < kGlowStars; ++i) {
        const float flux = rng.range(2.5f, 6.0f);
        addStar(rng.unitVector(), flux, 1);
    }
    return f;
}

// Everything but the stars in direction d (unit): the dark background, the band's haze and the
// nebula. dust (0..1) says how much the band's dark lanes dim the stars behind them.
Vec3 spaceColour(const SkyField& f, const Vec3& d, float& dust) {
    Vec3 colour(0.0035f, 0.005f, 0.012f);

    float across = dot(d, f.bandNormal);
    float band = std::exp(-across * across / (2 * 0.16f * 0.16f));
    dust = 0;
    if (band > 0.02f) {
        float lanes = smoothstep(0.62f, 0.86f, ridged(d * 2.6f, 4, f.dustSeed));
        dust = lanes * smoothstep(0.1f, 0.7f, band);
        float haze = band * (0.55f + 0.45f * fbm(d * 3.2f, 4, f.bandSeed));
        colour += Vec3(0.085f, 0.085f, 0.105f) * (haze * (1 - 0.85f * dust));
    }

    float region = smoothstep(-0.25f, 0.35f, fbm(d * 0.8f, 3, f.regionSeed));
    if (region > 0) {
        Vec3 warp(fbm(d * 1.1f, 3, f.warpSeed),
                  fbm(d * 1.1f + Vec3(5.2f, 1.3f, 2.8f), 3, f.warpSeed),
                  fbm(d * 1.1f + Vec3(1.7f, 9.2f, 4.4f), 3, f.warpSeed));
        Vec3 q = d * 1.6f + warp * 0.8f;
        float n = fbm(q, 6, f.nebulaSeed);
        float density = smoothstep(-0.15f, 0.55f, n);
        density = density * density * region;
        float filament = ridged(q * 2.4f, 4, f.nebulaSeed + 101);
        density *= 0.4f + 0.8f * filament * filament;
        float hue = clamp01(0.5f + 1.3f * fbm(d * 1.3f, 3, f.hueSeed));
        Vec3 tint = lerp(Vec3(0.60f, 0.08f, 0.38f), Vec3(0.05f, 0.30f, 0.52f), hue);
        colour += tint * (1.3f * density) +
                  Vec3(0.95f, 0.50f, 0.42f) * (0.6f * density * density * density);
    }
    return colour * (1 - 0.45f * dust);
}

// Adds every star near this face into light (kSize x kSize, rows bottom-up), from the exact
// direction of each texel, so a star on an edge lands on both faces alike.
void splatStars(const SkyField& field, const FaceFrame& f, std::vector<Vec3>& light) {
    const int k = f.axis;
    const float sign = f.side > 0 ? 1.0f : -1.0f, h = std::fabs(f.side);
    const float texelS = length(f.perS) / kSize, texelT = length(f.perT) / kSize;
    for (const Star& star : field.stars) {
        float facing = star.dir[k] * sign;
        if (facing < 0.2f) // no face point within a glow's reach of this star
            continue;
        Vec3 q = star.dir * (h / facing); // where the star's ray meets the face's plane
        float qq = dot(q, q);
        // Stars narrower than a texel are widened to it with their light kept, so none drops
        // between texel centres; the texel's angular size is the same on both sides of an edge.
        float texelAngle = std::sqrt(texelS * texelT * h / (qq * std::sqrt(qq)));
        float sigma = std::fmax(star.sigma, 0.7f * texelAngle);
        float peak = star.flux * (star.sigma / sigma) * (star.sigma / sigma);
        const float glowSigma = 0.012f, haloSigma = 0.03f;
        float reach = star.glow > 0 ? 3.0f * haloSigma : 3.5f * sigma;
        float s0 = dot(q - f.origin, f.perS) / dot(f.perS, f.perS);
        float t0 = dot(q - f.origin, f.perT) / dot(f.perT, f.perT);
        float footprint =
            reach * qq / h * 1.3f; // box units; grows where rays meet the face slantwise
        int x0 = std::max(0, int(std::floor(s0 * kSize - footprint / texelS)) - 2);
        int x1 = std::min(kSize - 1, int(std::ceil(s0 * kSize + footprint / texelS)) + 2);
        int r0 = std::max(0, int(std::floor(t0 * kSize - footprint / texelT)) - 2);
        int r1 = std::min(kSize - 1, int(std::ceil(t0 * kSize + footprint / texelT)) + 2);
        const float coreK = -1 / (2 * sigma * sigma), glowK = -1 / (2 * glowSigma * glowSigma),
                    haloK = -1 / (2 * haloSigma * haloSigma), reach2 = reach * reach;
        for (int row = r0; row <= r1; ++row)
            for (int x = x0; x <= x1; ++x) {
                Vec3 d = normalize(texelPoint(f, float(x), float(row)));
                Vec3 e = d - star.dir;
                float chord2 = dot(e, e);
                if (chord2 > reach2)
                    continue;
                float v = peak * std::exp(chord2 * coreK);
                if (star.glow > 0)
                    v += star.flux * star.glow *
                         (0.10f * std::exp(chord2 * glowK) + 0.018f * std::exp(chord2 * haloK));
                light[size_t(row) * kSize + x] += star.colour * v;
            }
    }
}

float toneCurve(float v) {
    return 1 - std::exp(-v);
}

Image renderFace(const SkyField& field, const SkyFace& face) {
    const FaceFrame f = frameOf(face);
    std::vector<Vec3> stars(size_t(kSize) * kSize);
    splatStars(field, f, stars);
    Image image(kSize, kSize);
    for (int row = 0; row < kSize; ++row)
        for (int x = 0; x < kSize; ++x) {
            Vec3 d = normalize(texelPoint(f, float(x), float(row)));
            float dust = 0;
            const Vec3 space = spaceColour(field, d, dust);
            // The stars keep their full light in front of the band's dust lanes: the sky as it
            // has always been generated. (The sum once read dust beside the call that sets it,
            // in an order the compiler chose; gcc read it first, still 0.)
            const Vec3 c = space + stars[size_t(row) * kSize + x];
            image.at(x, row) = {toneCurve(c.x), toneCurve(c.y), toneCurve(c.z), 1};
        }
    return image;
}

} // namespace

std::vector<SkyImage> makeSkyBox(uint64_t seed) {
    const SkyField field = makeField(seed);
    std::vector<SkyImage> faces;
    for (const SkyFace& face : kSkyFaces)
        faces.push_back({face.fileName, Image(1, 1)});
    // One thread a face: each texel depends only on its own direction, so the bytes do not
    // depend on the threads' timing.
    std::vector<std::thread> workers;
    for (size_t i = 0; i < faces.size(); ++i)
        workers.emplace_back([&, i] { faces[i].image = renderFace(field, kSkyFaces[i]); });
    for (std::thread& w : workers)
        w.join();
    return faces;
}
