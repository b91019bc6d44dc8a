// SPDX-License-Identifier: MIT
// hullTexture.cpp -- brushing streaks, slow mottling, panel grooves with a lit bevel and rivets
#include "hullTexture.h"

#include <cmath>

#include "Random.h"
#include "noise.h"

namespace {

constexpr int kSize = 512;
constexpr float kGroove = 0.010f;     // half-width of a panel seam, in texture units
constexpr float kRivetStep = 0.0625f; // rivet spacing along a seam
constexpr float kRivetRadius = 0.0045f;

// Darkening of a seam at distance d from its centre line, with a faint lit bevel beside it.
float seamShade(float d) {
    float groove = 1 - smoothstep(0.0f, kGroove, d);
    float bevel = std::exp(-std::pow((d - 1.8f * kGroove) / kGroove, 2.0f));
    float panelEdge = 1 - smoothstep(kGroove, 7 * kGroove, d); // plates darken towards their rims
    return -0.16f * groove + 0.04f * bevel - 0.05f * panelEdge;
}

// Rivets sit in a row beside the seam; `along` runs along it, `d` is the distance from it.
float rivetShade(float along, float d) {
    float a = along / kRivetStep;
    float nearest = (std::floor(a) + 0.5f) * kRivetStep;
    float dx = along - nearest, dy = d - 3.2f * kGroove;
    float r = std::sqrt(dx * dx + dy * dy) / kRivetRadius;
    if (r >= 1.4f)
        return 0;
    return r < 1 ? 0.06f * (1 - r) - 0.02f : -0.05f * (1.4f - r) / 0.4f;
}

} // namespace

Image makeHullTexture(uint64_t seed) {
    Random rng(seed, "hull texture");
    const uint32_t s = uint32_t(rng.next());
    Image image(kSize, kSize);
    for (int row = 0; row < kSize; ++row)
        for (int x = 0; x < kSize; ++x) {
            float u = (float(x) + 0.5f) / kSize, v = (float(row) + 0.5f) / kSize;
            // Brushing: fine streaks along s, varying quickly across them.
            float streak = fbm(Vec3(u * 3.0f, v * 220.0f, 0), 3, s);
            float mottle = fbm(Vec3(u * 4.0f, v * 4.0f, 1.5f), 3, s + 5);
            float lum = 0.86f + 0.035f * streak + 0.03f * mottle;
            // Seams along t = 0 (mirrored at t = 1, where the wrap-around filtering reaches)
            // and along the long edge s + t = 1.
            float dEdge = std::fmin(v, 1 - v);
            float dLong = std::fabs(1 - u - v) * 0.70710678f;
            lum += seamShade(dEdge) + seamShade(dLong);
            lum += rivetShade(u, dEdge) + rivetShade((u - v) * 0.70710678f, dLong);
            Vec3 c = Vec3(0.90f, 0.92f, 0.95f) * lum;
            image.at(x, row) = {c.x, c.y, c.z, 1};
        }
    return image;
}
