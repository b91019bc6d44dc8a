// SPDX-License-Identifier: MIT
// modelScale_test.cpp -- the factor that makes a model's largest side its drawn size, for sound
// and for degenerate extents
#include "assets/modelMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks how a model's extent becomes a drawing factor and how its radius stays usable when float
// arithmetic fails. The factor is size / extent, or the plain size when that quotient is not
// finite and positive: 2 / 1e-44 overflows, so the result is 2. The later tests measure scenes of
// huge vertices and multiply factor and radius, which must give half the drawn size even after an
// overflow.
TEST(ModelScale, FallsBackToTheSizeWheneverTheFactorIsNotFinitePositive) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        float size, extent, scale;
    } cases[] = {
        {"a plain extent", 2, 4, 0.5f},
        {"a tiny but divisible extent", 1, 1e-30f, 1e30f},
        {"a huge but finite extent", 3, 3e38f, 1e-38f},
        {"no vertices: the box's start values", 2, -1999998, 2},
        {"all vertices in one point", 2, 0, 2},
        {"an extent too small to divide by", 2, 1e-44f, 2},
        {"an extent that overflowed to infinity", 2, kInfinity, 2},
        {"an extent that is not a number", 2, std::nanf(""), 2},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(modelScale(c.size, c.extent), c.scale) << c.what;
}

Scene3ds sceneOf(const std::vector<Vector3>& vertices) {
    Scene3ds scene;
    scene.meshes.emplace_back();
    scene.meshes[0].vertices = vertices;
    // The counts are set by hand because no reader fills this scene; they must match the lists.
    scene.meshes[0].vertexCount = int32_t(vertices.size());
    scene.meshCount = 1;
    return scene;
}

// Vertices near the float range's ends: their sum overflows, and so may their distances. The
// radius stays finite, so the bounding sphere is never infinite.
TEST(ModelMeasure, RadiusOfHugeModelsIsFinite) {
    std::vector<Vector3> farApart;
    for (int i = 0; i < 250; ++i)
        farApart.push_back(Vector3(i % 2 ? 1e37f : -1e37f, 5e36f, 0)); // y sums past 3.4e38
    const ModelMeasure huge = measureScene(sceneOf(farApart));
    EXPECT_TRUE(std::isfinite(huge.centroid.x) && std::isfinite(huge.centroid.z));
    EXPECT_NEAR(huge.modelRadius / 1e37f, 1.0f, 1e-5f);
    // The extent is 2e37, so the factor is 2e-37 and the radius of 1e37 is drawn as 2.
    EXPECT_NEAR(modelScale(4, huge.extent) * huge.modelRadius, 2, 1e-4f) << "half the drawn size";

    const ModelMeasure overflowing =
        measureScene(sceneOf({Vector3(-3e38f, -3e38f, -3e38f), Vector3(3e38f, 3e38f, 3e38f)}));
    // From -3e38 to 3e38 is 6e38, beyond a float. The factor falls back to 4 and the radius to
    // 0.5, whose product is again 2.
    EXPECT_FALSE(std::isfinite(overflowing.extent));
    EXPECT_TRUE(std::isfinite(overflowing.modelRadius));
    EXPECT_FLOAT_EQ(modelScale(4, overflowing.extent) * overflowing.modelRadius, 2);
}

// A radius that is not finite becomes half the extent, and 0.5 when the extent is no use either.
TEST(ModelMeasure, GuardedRadiusKeepsFiniteRadiiAndHalvesTheExtentOtherwise) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const struct {
        float radius, extent, guarded;
    } cases[] = {
        {1.5f, 3, 1.5f},           {0, 0, 0},
        {kInfinity, 2e38f, 1e38f}, {kInfinity, kInfinity, 0.5f},
        {std::nanf(""), 4, 2},     {-kInfinity, -1999998, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(guardedRadius(c.radius, c.extent), c.guarded)
            << c.radius << " " << c.extent;
}

} // namespace
