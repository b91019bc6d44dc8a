// SPDX-License-Identifier: MIT
// rockTextures.cpp -- mottled, grainy, lightly cracked rock in three mineral colours
#include "rockTextures.h"

#include <string>

#include "Random.h"
#include "noise.h"

namespace {

constexpr int kSize = 256;

struct RockLook {
    Vec3 base;     // the rock's own colour at full light
    Vec3 accent;   // a second mineral blended in by a slow noise
    float speckle; // brightness of the small mineral glints
};

const RockLook kLooks[3] = {
    {{0.95f, 0.94f, 0.92f}, {0.84f, 0.85f, 0.86f}, 0.04f}, // grey
    {{0.99f, 0.90f, 0.78f}, {0.88f, 0.85f, 0.80f}, 0.03f}, // brown-grey
    {{0.70f, 0.70f, 0.72f}, {0.60f, 0.61f, 0.64f}, 0.22f}, // dark basalt, with light crystals
};

} // namespace

Image makeRockTexture(int variant, uint64_t seed) {
    Random rng(seed, "rock texture " + std::to_string(variant));
    const uint32_t s = uint32_t(rng.next());
    const RockLook& look = kLooks[variant];
    Image image(kSize, kSize);
    for (int row = 0; row < kSize; ++row)
        for (int x = 0; x < kSize; ++x) {
            // Only fine detail: every triangle of a rock shows this same image, so any broad
            // blotch would repeat on each triangle and draw the mesh on the rock.
            Vec3 p((float(x) + 0.5f) / kSize, (float(row) + 0.5f) / kSize, 0.37f * float(variant));
            float grain = fbm(p * 22.0f, 3, s);
            float fine = valueNoise(p * 70.0f + Vec3(0, 0, 3.3f), s + 7);
            float pits = smoothstep(0.45f, 0.8f, fbm(p * 18.0f + Vec3(4, 9, 0), 2, s + 13));
            float vein = smoothstep(0.93f, 0.99f, ridged(p * 9.0f + Vec3(3, 1, 0), 2, s + 23));
            float blend = smoothstep(-0.3f, 0.4f, fbm(p * 14.0f + Vec3(9, 4, 0), 2, s + 31));
            float glint = smoothstep(0.62f, 0.8f, valueNoise(p * 90.0f + Vec3(5, 5, 5), s + 41));
            float lum = 0.91f + 0.09f * grain + 0.05f * fine - 0.16f * pits - 0.09f * vein +
                        look.speckle * glint;
            Vec3 c = lerp(look.base, look.accent, blend * 0.7f) * lum;
            image.at(x, row) = {c.x, c.y, c.z, 1};
        }
    return image;
}
