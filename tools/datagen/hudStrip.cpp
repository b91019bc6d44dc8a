// SPDX-License-Identifier: MIT
// hudStrip.cpp -- panel shading, brushing and the lit top edge of the HUD strip
#include "hudStrip.h"

#include "Random.h"
#include "noise.h"

namespace {

constexpr int kWidth = 1024, kHeight = 64;

// Brightness and opacity of the rows from the screen top of the strip: a dark rim, the thin
// bright edge, its shadow, then the panel. Rows below are the panel body.
struct EdgeRow {
    float lum, alpha;
};
const EdgeRow kEdge[] = {{0.06f, 1.0f}, {0.80f, 1.0f}, {0.46f, 1.0f}, {0.03f, 0.97f}};

} // namespace

Image makeHudStrip(uint64_t seed) {
    Random rng(seed, "hud strip");
    const uint32_t s = uint32_t(rng.next());
    const Vec3 steel(0.82f, 0.90f, 1.0f); // a cool blue-grey
    Image image(kWidth, kHeight);
    const int edgeRows = int(sizeof kEdge / sizeof kEdge[0]);
    for (int fromTop = 0; fromTop < kHeight; ++fromTop)
        for (int x = 0; x < kWidth; ++x) {
            float u = (float(x) + 0.5f) / kWidth, v = (float(fromTop) + 0.5f) / kHeight;
            float lum, alpha;
            if (fromTop < edgeRows) {
                lum = kEdge[fromTop].lum;
                alpha = kEdge[fromTop].alpha;
            } else if (fromTop == kHeight - 1) {
                lum = kEdge[0].lum; // matches row 0, which the filtering wraps onto
                alpha = 1.0f;
            } else {
                // Lighter under the edge, darker towards the bottom; brushed along the strip.
                float shade = 0.14f - 0.07f * v;
                float streak = fbm(Vec3(u * 6.0f, v * 90.0f, 0), 3, s);
                float mottle = fbm(Vec3(u * 9.0f, v * 2.0f, 4.0f), 3, s + 3);
                lum = shade + 0.012f * streak + 0.008f * mottle;
                alpha = 0.93f;
            }
            if (fromTop == 1) // the bright edge shimmers a little along its length
                lum += 0.06f * fbm(Vec3(u * 40.0f, 0, 7.0f), 2, s + 9);
            Vec3 c = steel * lum;
            image.at(x, fromTop) = {c.x, c.y, c.z, alpha};
        }
    return image;
}
