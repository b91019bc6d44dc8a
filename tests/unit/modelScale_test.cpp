// SPDX-License-Identifier: MIT
// modelScale_test.cpp -- the factor that makes a model's largest side its drawn size, for sound
// and for degenerate extents
#include "assets/modelMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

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

} // namespace
