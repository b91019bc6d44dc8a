// SPDX-License-Identifier: MIT
// quantise_test.cpp -- the snapshot's numbers: every value comes back within half a step, values
// beyond a range come back at its end, and any wire numbers give a unit orientation
#include "net/quantise.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Puts sample values through each quantise function and its inverse, and compares the result with
// a tolerance of half a step, or of zero where it must match exactly. Scalars run from tables,
// vectors are compared component by component, and orientations are compared as turns, since q and
// -q rotate alike. The last test skips the quantiser and decodes integers written by hand, so the
// decoder alone has to produce the unit length.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct ScalarCase {
    const char* what;
    float value;
    float expected; // what comes back
    float tolerance;
};

TEST(Quantise, ScalarsComeBackWithinHalfAStepOrAtTheRangesEnd) {
    // The range is lopsided, as signed integers are: -128 itself comes back, but the top is one
    // step short of 128. A tolerance of 0 makes EXPECT_NEAR demand the exact value, and NaN has to
    // land on 0.
    const ScalarCase speeds[] = {
        {"zero", 0, 0, 0},
        {"full throttle", 10, 10, 0},
        {"a tenth", 0.1f, 0.1f, kSpeedStep / 2},
        {"reversed after a bounce", -10.1f, -10.1f, kSpeedStep / 2},
        {"beyond the range", 1000, 128 - kSpeedStep, 0},
        {"beyond the range below", -1000, -128, 0},
        {"not a number", kNaN, 0, 0},
    };
    for (const ScalarCase& c : speeds)
        EXPECT_NEAR(speedOf(quantiseSpeed(c.value)), c.expected, c.tolerance) << c.what;

    // Shield keeps its sign, so -2 comes back as -2 and is not raised to zero; only values past
    // -512 or 512 are clamped.
    const ScalarCase shields[] = {
        {"full", 100, 100, 0},
        {"after a hit", 87.3f, 87.3f, kShieldStep / 2},
        {"below zero", -2, -2, 0},
        {"far below", -10000, -512, 0},
        {"infinite", kInf, 512 - kShieldStep, 0},
    };
    for (const ScalarCase& c : shields)
        EXPECT_NEAR(shieldOf(quantiseShield(c.value)), c.expected, c.tolerance) << c.what;

    // Energy has no negative half: -5 comes back as 0, and 300 as one step below 256.
    const ScalarCase energies[] = {
        {"full", 100, 100, 0},
        {"paid for a shot", 90.55f, 90.55f, kEnergyStep / 2},
        {"negative", -5, 0, 0},
        {"beyond", 300, 256 - kEnergyStep, 0},
    };
    for (const ScalarCase& c : energies)
        EXPECT_NEAR(energyOf(quantiseEnergy(c.value)), c.expected, c.tolerance) << c.what;
}

// Half a step, and the float's own rounding far from the origin, where its spacing is wider.
float positionTolerance(float value) {
    // The magnitude is taken first so that nextafter steps away from zero for negative values too.
    // At 123456.7 neighbouring floats lie 1/128 apart, and that gap is added to the half step.
    const float magnitude = std::fabs(value);
    return kPositionStep / 2 + (std::nextafter(magnitude, kInf) - magnitude);
}

TEST(Quantise, PositionsAndVelocitiesComeBackWithinHalfAStep) {
    const Vector3 positions[] = {{0, 0, 0},
                                 {-55.123f, 49.999f, -0.0004f},
                                 {1000.5f, -2000.25f, 3000.125f},
                                 {0.00049f, -0.00049f, 0.0005f},
                                 {123456.7f, -98765.4f, 1.0f}};
    for (const Vector3& p : positions) {
        const Vector3 back = positionOf(quantisePosition(p));
        EXPECT_NEAR(back.x, p.x, positionTolerance(p.x));
        EXPECT_NEAR(back.y, p.y, positionTolerance(p.y));
        EXPECT_NEAR(back.z, p.z, positionTolerance(p.z));
    }
    // Each axis is clamped by itself, and NaN on one leaves the others alone. The tolerance of 1
    // covers an upper end that stops a step short of 2097152.
    const Vector3 clamped = positionOf(quantisePosition({1e9f, -1e9f, kNaN}));
    EXPECT_NEAR(clamped.x, 2097152, 1);
    EXPECT_NEAR(clamped.y, -2097152, 1);
    EXPECT_EQ(clamped.z, 0);

    const Vector3 velocities[] = {{0, 0, 0}, {110, -110, 0.5f}, {-2.03f, 7.77f, 63.9f}};
    for (const Vector3& v : velocities) {
        const Vector3 back = velocityOf(quantiseVelocity(v));
        EXPECT_NEAR(back.x, v.x, kVelocityStep / 2);
        EXPECT_NEAR(back.y, v.y, kVelocityStep / 2);
        EXPECT_NEAR(back.z, v.z, kVelocityStep / 2);
    }
    EXPECT_EQ(quantiseVelocity({1e6f, -1e6f, 0}).x, 32767);
    EXPECT_EQ(quantiseVelocity({1e6f, -1e6f, 0}).y, -32768);
}

// The same turn: q or -q.
float turnDifference(const Quaternion& a, const Quaternion& b) {
    // Without the second sum, a decoder that returned {0, 0, 0, -1} for the identity would show a
    // difference of 2, though the turn is the same.
    const float same =
        std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) + std::fabs(a.w - b.w);
    const float opposite =
        std::fabs(a.x + b.x) + std::fabs(a.y + b.y) + std::fabs(a.z + b.z) + std::fabs(a.w + b.w);
    return same < opposite ? same : opposite;
}

float norm(const Quaternion& q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

TEST(Quantise, OrientationsComeBackAsTheSameTurn) {
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Quaternion q;
    } cases[] = {
        {"identity", {0, 0, 0, 1}},
        {"half turn about y", {0, 1, 0, 0}},
        {"negative scalar part", {0.1f, -0.2f, 0.3f, -0.927362f}},
        {"x largest, negative", {-0.8f, 0.36f, 0.48f, 0}},
        {"two components equal", {h, 0, 0, h}},
        {"four equal", {0.5f, 0.5f, 0.5f, 0.5f}},
        {"not unit length", {0, 0, 3, 4}},
        {"small turn", {0.0004f, 0, 0, 0.99999992f}},
    };
    for (const Case& c : cases) {
        // The quantiser gets c.q as it stands, while the expected value is scaled here: {0, 0, 3,
        // 4} has norm 5 and must come back near {0, 0, 0.6, 0.8}.
        const float n = norm(c.q);
        const Quaternion unit{c.q.x / n, c.q.y / n, c.q.z / n, c.q.w / n};
        const Quaternion back = orientationOf(quantiseOrientation(c.q));
        EXPECT_LT(turnDifference(back, unit), 0.0005f) << c.what;
        EXPECT_NEAR(norm(back), 1, 1e-6f) << c.what;
    }
    // Zero and NaN inputs stay out of the table because dividing by their norm gives no unit
    // quaternion to compare with; both must fall back to the identity.
    EXPECT_EQ(orientationOf(quantiseOrientation({0, 0, 0, 0})), Quaternion(0, 0, 0, 1));
    EXPECT_EQ(orientationOf(quantiseOrientation({kNaN, 0, 0, 1})), Quaternion(0, 0, 0, 1));
}

TEST(Quantise, AnyWireNumbersGiveAUnitOrientation) {
    // No source turn exists for these numbers, so only the length can be checked.
    const QuantisedOrientation odd[] = {
        {0, {32767, 32767, 32767}},
        {3, {-32767, 32767, -32767}},
        {2, {0, 0, 0}},
        {1, {23170, 23170, 0}},
    };
    for (const QuantisedOrientation& o : odd) {
        const Quaternion q = orientationOf(o);
        EXPECT_NEAR(norm(q), 1, 1e-6f);
    }
}

} // namespace
