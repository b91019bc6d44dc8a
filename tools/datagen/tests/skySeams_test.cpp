// SPDX-License-Identifier: MIT
// skySeams_test.cpp -- the sky box faces meet without seams where the game draws them
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "dataFolder.h"

namespace {

// The sky box as the game records it: each face's image and its corners in drawing order,
// texture coordinate then vertex of the 20 x 10 x 20 box round the eye.
struct Corner {
    float s, t;
    float p[3];
};
struct Face {
    const char* file;
    Corner corners[4];
};
const Face kFaces[6] = {
    {"Images/sky_bk.tga",
     {{0.999f, 0.001f, {10, -5, -10}},
      {0.999f, 0.999f, {10, 5, -10}},
      {0.001f, 0.999f, {-10, 5, -10}},
      {0.001f, 0.001f, {-10, -5, -10}}}},
    {"Images/sky_ft.tga",
     {{0.999f, 0.001f, {-10, -5, 10}},
      {0.999f, 0.999f, {-10, 5, 10}},
      {0.001f, 0.999f, {10, 5, 10}},
      {0.001f, 0.001f, {10, -5, 10}}}},
    {"Images/sky_dn.tga",
     {{0.999f, 0.001f, {-10, -5, -10}},
      {0.999f, 0.999f, {-10, -5, 10}},
      {0.001f, 0.999f, {10, -5, 10}},
      {0.001f, 0.001f, {10, -5, -10}}}},
    {"Images/sky_up.tga",
     {{0.001f, 0.001f, {10, 5, -10}},
      {0.999f, 0.001f, {10, 5, 10}},
      {0.999f, 0.999f, {-10, 5, 10}},
      {0.001f, 0.999f, {-10, 5, -10}}}},
    {"Images/sky_lf.tga",
     {{0.999f, 0.999f, {-10, 5, -10}},
      {0.001f, 0.999f, {-10, 5, 10}},
      {0.001f, 0.001f, {-10, -5, 10}},
      {0.999f, 0.001f, {-10, -5, -10}}}},
    {"Images/sky_rt.tga",
     {{0.001f, 0.001f, {10, -5, -10}},
      {0.999f, 0.001f, {10, -5, 10}},
      {0.999f, 0.999f, {10, 5, 10}},
      {0.001f, 0.999f, {10, 5, -10}}}},
};

bool samePoint(const float a[3], const float b[3]) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// The texture coordinate the drawn quad has at point q of its surface. The quad is an
// axis-aligned rectangle, so the bilinear map from its corners is affine: measure q along the
// edges from the first corner to its neighbours in drawing order.
void textureCoordinateAt(const Face& face, const double q[3], double& s, double& t) {
    const Corner& a = face.corners[0];
    const Corner& b = face.corners[1];
    const Corner& d = face.corners[3];
    double ab[3], ad[3], aq[3];
    for (int i = 0; i < 3; ++i) {
        ab[i] = b.p[i] - a.p[i];
        ad[i] = d.p[i] - a.p[i];
        aq[i] = q[i] - a.p[i];
    }
    auto dot = [](const double* x, const double* y) {
        return x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
    };
    double u = dot(aq, ab) / dot(ab, ab), v = dot(aq, ad) / dot(ad, ad);
    s = a.s + u * (b.s - a.s) + v * (d.s - a.s);
    t = a.t + u * (b.t - a.t) + v * (d.t - a.t);
}

// What GL's linear filter with its default repeat wrap returns at (s, t), channels 0..255.
void sampleLinear(const TgaFile& tga, double s, double t, double out[3]) {
    double x = s * tga.width - 0.5, y = t * tga.height - 0.5;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    out[0] = out[1] = out[2] = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            int xi = ((x0 + i) % tga.width + tga.width) % tga.width;
            int yi = ((y0 + j) % tga.height + tga.height) % tga.height;
            double w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            float c[4];
            tga.rgba(xi, yi, c);
            for (int k = 0; k < 3; ++k)
                out[k] += w * c[k] * 255;
        }
}

} // namespace

TEST(SkyBox, FacesMeetWithoutSeamsAlongEveryEdgeOfTheBox) {
    TgaFile images[6];
    for (int f = 0; f < 6; ++f)
        ASSERT_TRUE(readTga(gameFile(kFaces[f].file), images[f])) << kFaces[f].file;
    int edgesFound = 0;
    for (int f = 0; f < 6; ++f)
        for (int g = f + 1; g < 6; ++g) {
            std::vector<const float*> shared;
            for (const Corner& a : kFaces[f].corners)
                for (const Corner& b : kFaces[g].corners)
                    if (samePoint(a.p, b.p))
                        shared.push_back(a.p);
            if (shared.size() != 2)
                continue; // opposite faces
            ++edgesFound;
            SCOPED_TRACE(std::string(kFaces[f].file) + " meets " + kFaces[g].file);
            const int samples = 1000;
            std::vector<double> differences;
            double worst = 0, worstAt = 0;
            for (int k = 0; k < samples; ++k) {
                double along = (k + 0.5) / samples, q[3];
                for (int i = 0; i < 3; ++i)
                    q[i] = shared[0][i] + along * (shared[1][i] - shared[0][i]);
                double s, t, cf[3], cg[3];
                textureCoordinateAt(kFaces[f], q, s, t);
                sampleLinear(images[f], s, t, cf);
                textureCoordinateAt(kFaces[g], q, s, t);
                sampleLinear(images[g], s, t, cg);
                double d = 0;
                for (int c = 0; c < 3; ++c)
                    d = std::fmax(d, std::fabs(cf[c] - cg[c]));
                differences.push_back(d);
                if (d > worst) {
                    worst = d;
                    worstAt = along;
                }
            }
            std::sort(differences.begin(), differences.end());
            double mean = 0;
            for (double d : differences)
                mean += d / samples;
            // Both sides agree to the dithering (under one step in 255); a star on the edge may
            // differ a little more, its texels lying at slightly different angles on each side.
            // A face turned or swapped shows differences of tens of steps.
            EXPECT_LT(mean, 1.0);
            EXPECT_LT(differences[samples * 99 / 100], 2.0);
            EXPECT_LT(worst, 6.0) << "at " << worstAt << " of the edge";
        }
    EXPECT_EQ(edgesFound, 12);
}

TEST(SkyBox, EveryFaceIsDeepSpaceWithStars) {
    for (const Face& face : kFaces) {
        SCOPED_TRACE(face.file);
        TgaFile tga;
        ASSERT_TRUE(readTga(gameFile(face.file), tga));
        double sum = 0;
        int stars = 0;
        float c[4];
        for (int row = 0; row < tga.height; ++row)
            for (int x = 0; x < tga.width; ++x) {
                tga.rgba(x, row, c);
                float l = (c[0] + c[1] + c[2]) / 3;
                sum += l;
                stars += l > 0.5f;
            }
        EXPECT_LT(sum / (tga.width * tga.height), 0.15) << "space is dark";
        EXPECT_GT(stars, 100) << "bright star texels";
    }
}
