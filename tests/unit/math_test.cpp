// SPDX-License-Identifier: MIT
// math_test.cpp -- vectors, quaternions, planes, matrices and the random draws
#include "scene/Matrix4.h"
#include "scene/Plane.h"
#include "scene/Quaternion.h"
#include "scene/Vector3.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace {

// Checks the vector, quaternion, plane, matrix and random functions against values worked out by
// hand and against plain reference versions kept here. The reference product serves to check the
// library's own product, and also to turn a vector by a quaternion, which shows where a computed
// rotation really lands. Tests that depend on random draws seed them first, so a failure can be
// repeated.
constexpr float kPi = 3.14159265f;

// The tolerance is absolute and applies to each component, so it has to suit the size of the
// values compared.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Signs count here: q and -q are the same rotation but do not compare as near. Where either sign
// would do, the tests rotate a vector instead.
void expectNear(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

// The textbook product, with w as the scalar part. As a rotation it applies b first and then a.
// For example x times y gives z: a = (1, 0, 0, 0) and b = (0, 1, 0, 0) make (0, 0, 1, 0).
Quaternion hamilton(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Computes q v q* with the vector as a quaternion of w = 0. The conjugate is the inverse only for
// a unit q; a q of length 2 would make the result four times as long.
Vector3 rotatedBy(const Quaternion& q, const Vector3& v) {
    const Quaternion p =
        hamilton(hamilton(q, Quaternion(v.x, v.y, v.z, 0)), Quaternion(-q.x, -q.y, -q.z, q.w));
    return {p.x, p.y, p.z};
}

} // namespace

TEST(Tolerance, IsTheSinglePrecisionFiveTenThousandthsStrictly) {
    struct Case {
        float a, b;
        bool equal;
    } cases[] = {
        {1.0f, 1.0004f, true},     {0, 0.0005f, false}, {0, 0.00049f, true},
        {-0.0002f, 0.0002f, true}, {5, 5, true},        {0, -0.0005f, false},
    };
    // The comparison is strict: 0 and 0.0005 differ by exactly the tolerance and are not equal.
    for (const Case& c : cases)
        EXPECT_EQ(nearlyEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    EXPECT_EQ(kTolerance, 0.000500000024f);
}

TEST(VectorRotate, FollowsTheRightHandRule) {
    struct Case {
        Vector3 v, axis;
        float angle;
        Vector3 expected;
    } cases[] = {
        {{1, 0, 0}, {0, 0, 1}, kPi / 2, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, kPi / 2, {0, 0, 1}},
        {{0, 0, 1}, {0, 1, 0}, kPi / 2, {1, 0, 0}}, {{1, 2, 3}, {0, 1, 0}, 0, {1, 2, 3}},
        {{1, 0, 0}, {0, 1, 0}, kPi, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The rotation works in place, so it gets a copy of the row's vector.
        Vector3 v = c.v;
        v.rotate(c.angle, c.axis);
        expectNear(v, c.expected);
    }
}

TEST(VectorNormalize, GivesUnitLengthAndLeavesTheZeroVectorZero) {
    expectNear(normalize(Vector3(3, 0, 4)), Vector3(0.6f, 0, 0.8f));
    const Vector3 zero = normalize(Vector3(0, 0, 0));
    EXPECT_EQ(zero, Vector3(0, 0, 0)); // no NaN
    EXPECT_FLOAT_EQ(dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32);
    expectNear(cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), Vector3(0, 0, 1));
}

TEST(QuaternionProduct, EightProductFormMatchesTheHamiltonProduct) {
    std::srand(12345);
    for (int i = 0; i < 200; ++i) {
        // C++ leaves the order in which these arguments are evaluated open, so another compiler
        // may spread the same draws differently. Both products get the same a and b all the same.
        // They need not be unit quaternions, as the identity holds for any.
        const Quaternion a(unitRandom() * 2 - 1, unitRandom() * 2 - 1, unitRandom() * 2 - 1,
                           unitRandom() * 2 - 1);
        const Quaternion b(unitRandom() * 2 - 1, unitRandom() * 2 - 1, unitRandom() * 2 - 1,
                           unitRandom() * 2 - 1);
        expectNear(multiplyQuaternions(a, b), hamilton(a, b), 2e-6f);
    }
}

TEST(QuaternionProduct, IdentityAndSameAxisAngles) {
    Quaternion q;
    q.fromAxisAngle(normalize(Vector3(1, 2, 3)), 0.7f);
    expectNear(multiplyQuaternions(Quaternion(), q), q);
    expectNear(multiplyQuaternions(q, Quaternion()), q);

    // Turns about one axis add up: 0.3 + 0.5 = 0.8.
    Quaternion a, b, sum;
    a.fromAxisAngle(Vector3(0, 0, 1), 0.3f);
    b.fromAxisAngle(Vector3(0, 0, 1), 0.5f);
    sum.fromAxisAngle(Vector3(0, 0, 1), 0.8f);
    expectNear(multiplyQuaternions(a, b), sum);
}

TEST(QuaternionAxisAngle, UnitResultEvenForALongAxis) {
    Quaternion q;
    q.fromAxisAngle(Vector3(0, 0, 2), kPi / 2);
    // Before scaling, the values are z = 2 sin 45° and w = cos 45°, about 1.414 and 0.707;
    // afterwards they are about 0.894 and 0.447. That is a turn of about 127 degrees and not 90,
    // so a caller who wants the exact angle has to pass a unit axis.
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-6f);
    EXPECT_NEAR(q.x, 0, 1e-6f);
    EXPECT_NEAR(q.z, 2 * q.w, 1e-6f); // sin and cos of 45 degrees, the axis still doubled
}

TEST(QuaternionToAxisAngle, IdentityAndRoundTrips) {
    // Starts at -1 so that the 0 is seen to be written. The identity has no axis of its own, and y
    // is the one given.
    float angle = -1;
    expectNear(Quaternion().toAxisAngle(angle), Vector3(0, 1, 0));
    EXPECT_EQ(angle, 0);

    const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, normalize(Vector3(1, -2, 0.5f))};
    // The last angle must come back as itself, not as 0.002 about the opposite axis. At both ends
    // w is within about 5e-7 of 1 or -1, where a float keeps little of the angle, hence the loose
    // tolerance.
    const float angles[] = {0.002f, 0.5f, kPi / 2, 3, 2 * kPi - 0.002f};
    for (const Vector3& axis : axes)
        for (float a : angles) {
            Quaternion q;
            q.fromAxisAngle(axis, a);
            float back = 0;
            const Vector3 found = q.toAxisAngle(back);
            EXPECT_NEAR(back, a, 2e-3f) << "angle " << a;
            expectNear(found, axis, 2e-3f);
        }
}

TEST(QuaternionToAxisAngle, WSlightlyAboveOneGivesAngleZeroNotNaN) {
    // Rounding can leave w a float step above 1, and the arc cosine of such a value is NaN.
    Quaternion q(0.001f, 0, 0, 1.0000001f);
    float angle = -1;
    q.toAxisAngle(angle);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, 0, 1e-3f);
}

TEST(QuaternionFromTwoVectors, TurnsFromOntoTo) {
    Quaternion same;
    same.fromTwoVectors(Vector3(2, 3, 4), Vector3(2, 3, 4));
    EXPECT_EQ(same, Quaternion(0, 0, 0, 1));

    Quaternion half;
    // Opposite vectors have a zero cross product, so the axis cannot come from it and has to be
    // chosen.
    half.fromTwoVectors(Vector3(1, 0, 0), Vector3(-1, 0, 0));
    expectNear(half, Quaternion(0, 1, 0, 0), 1e-6f); // half turn about y

    struct Case {
        Vector3 from, to;
    } cases[] = {
        {{1, 0, 0}, {0, 0, -1}},
        {{1, 0, 0}, {0, 5, 0}},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {{0, 0, 1}, {0.1f, 0, -1}},
    };
    for (const Case& c : cases) {
        Quaternion q;
        q.fromTwoVectors(c.from, c.to);
        // Only the directions matter: the lengths of from and to differ in some rows, so both are
        // normalized before comparing.
        expectNear(rotatedBy(q, normalize(c.from)), normalize(c.to), 1e-4f);
    }
}

// Nearly opposite directions: the dot product rounds to a few steps above -1 and the float cross
// product to zero or noise; the turn must still land on to.
TEST(QuaternionFromTwoVectors, NearlyOppositeDirectionsStillTurnOntoTo) {
    const struct {
        Vector3 from, to;
    } cases[] = {
        {{1, 0, 0}, {-1, 1e-6f, 0}},
        {{1, 0, 0}, {-1, 0, -3e-4f}},
        {{0, 0, 1}, {2e-5f, 1e-5f, -1}},
        {{0.3f, 1, -0.2f}, {-0.3f, -1, 0.2001f}},
        {{1e6f, -2e6f, 3e6f}, {-1, 2, -3.0001f}},
        {{0.577f, 0.577f, 0.578f}, {-0.577f, -0.578f, -0.577f}},
    };
    for (const auto& c : cases) {
        Quaternion q;
        q.fromTwoVectors(c.from, c.to);
        // Checked as well as the landing, because rotatedBy relies on a unit quaternion.
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5f);
        expectNear(rotatedBy(q, normalize(c.from)), normalize(c.to), 1e-4f);
    }
}

// Many random pairs, seeded: nearly opposite ones (to is -from turned by up to a few thousandths
// of a radian) and arbitrary ones.
TEST(QuaternionFromTwoVectors, EveryRandomPairTurnsOntoTo) {
    std::mt19937 random(20261221);
    std::uniform_real_distribution<float> coordinate(-1, 1);
    // Drawn as an exponent, so that tiny offsets near 1e-7 come up as often, decade for decade, as
    // those near 0.003.
    std::uniform_real_distribution<float> exponent(-7, -2.5f);
    // Keeping only points inside the unit ball makes the directions even, where a plain cube would
    // favour its corners. Points closer than 0.1 to the centre are drawn again, since normalizing
    // them would magnify rounding.
    const auto direction = [&] {
        Vector3 v;
        do
            v = Vector3(coordinate(random), coordinate(random), coordinate(random));
        while (length(v) < 0.1f || length(v) > 1);
        return normalize(v);
    };
    int failures = 0;
    for (int i = 0; i < 20000; ++i) {
        // The factor runs from 1 to 19, so from is seldom a unit vector.
        const Vector3 from = direction() * (1 + 9 * (coordinate(random) + 1));
        Vector3 to;
        if (i % 2 == 0) {
            to = -normalize(from) + direction() * std::pow(10.0f, exponent(random));
        } else {
            to = direction();
        }
        Quaternion q;
        q.fromTwoVectors(from, to);
        const Vector3 landed = rotatedBy(q, normalize(from));
        // The count goes up for every bad pair, but only the first five are printed; the total is
        // checked after the loop.
        if (length(landed - normalize(to)) > 1e-4f && ++failures <= 5)
            ADD_FAILURE() << "pair " << i << ": (" << from.x << ", " << from.y << ", " << from.z
                          << ") to (" << to.x << ", " << to.y << ", " << to.z << ") lands "
                          << length(landed - normalize(to)) << " away";
    }
    EXPECT_EQ(failures, 0);
}

TEST(QuaternionFromTwoVectors, OppositeWithAYComponentTurnsAboutAPerpendicularAxis) {
    std::srand(7);
    const Vector3 from(0.3f, 1, -0.2f);
    Quaternion q;
    q.fromTwoVectors(from, -from);
    const Vector3 axis(q.x, q.y, q.z);
    // Any axis at right angles to from gives a correct half turn, so the test asks for that
    // property and not for a certain axis.
    EXPECT_NEAR(dot(normalize(axis), normalize(from)), 0, 1e-3f);
    expectNear(rotatedBy(q, normalize(from)), normalize(-from), 1e-3f);
}

TEST(QuaternionFromTwoVectors, EndsEvenForAVeryLongOppositeVector) {
    std::srand(3);
    // Near 3e7 neighbouring floats are 2 apart, so a search for a perpendicular axis that measured
    // against the unscaled vector with a small fixed tolerance might not end.
    const Vector3 from(1e7f, 3e7f, -2e7f);
    Quaternion q;
    q.fromTwoVectors(from, -from); // must return, not draw forever
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-4f);
}

TEST(PlaneSet, DividesByTheNormalLength) {
    Plane p;
    // The normal (0, 0, 2) has length 2, and d is divided along with it: 4 becomes 2. The point at
    // z = 1 is then 1 + 2 = 3 away.
    p.set(0, 0, 2, 4);
    EXPECT_EQ(p.a, 0);
    EXPECT_EQ(p.b, 0);
    EXPECT_EQ(p.c, 1);
    EXPECT_EQ(p.d, 2);
    EXPECT_FLOAT_EQ(p.distance(Vector3(5, 5, 1)), 3);
}

TEST(PlaneRandom, PointsLieOnTheParallelPlaneThroughTheOrigin) {
    std::srand(99);
    const Vector3 normals[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, normalize(Vector3(1, 2, 3))};
    for (const Vector3& n : normals) {
        Plane p;
        // With d at 7, a point on the plane itself would give a dot product of -7. The 0 expected
        // below shows that d plays no part in the draws.
        p.set(n.x, n.y, n.z, 7);
        for (int i = 0; i < 20; ++i) {
            EXPECT_NEAR(dot(p.randomPoint(), n), 0, 1e-4f);
            EXPECT_NEAR(dot(p.randomDirection(), n), 0, 1e-4f);
        }
    }
}

TEST(MatrixProduct, IdentityAndTranslations) {
    // Adding the index makes mirrored entries differ, so a transposed result would not pass.
    Matrix4 a = Matrix4::identity();
    for (int i = 0; i < 16; ++i)
        a.m[i] += float(i);
    const Matrix4 left = multiplyMatrices(Matrix4::identity(), a);
    const Matrix4 right = multiplyMatrices(a, Matrix4::identity());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(left.m[i], a.m[i]);
        EXPECT_EQ(right.m[i], a.m[i]);
    }
    Matrix4 t1 = Matrix4::identity(), t2 = Matrix4::identity();
    // Elements 12 to 14 are the top of the last column, which holds the translation.
    t1.m[12] = 1, t1.m[13] = 2, t1.m[14] = 3;
    t2.m[12] = 10, t2.m[13] = 20, t2.m[14] = 30;
    const Matrix4 t = multiplyMatrices(t1, t2);
    EXPECT_EQ(t.m[12], 11);
    EXPECT_EQ(t.m[13], 22);
    EXPECT_EQ(t.m[14], 33);
}

TEST(MatrixProduct, RowTimesColumnInColumnMajorStorage) {
    Matrix4 a, b; // a has a single 2 at row 1, column 2; b a single 3 at row 2, column 0
    a.at(1, 2) = 2;
    b.at(2, 0) = 3;
    // Row 1 of a meets column 0 of b at the inner index 2, giving 2 * 3 = 6. The product in the
    // other order would be zero throughout.
    const Matrix4 k = multiplyMatrices(a, b);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(k.at(r, c), (r == 1 && c == 0) ? 6 : 0);
}

TEST(SegmentClosestPoint, ClampsToTheEnds) {
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    // A point whose foot falls outside the segment gets the nearer end: x = -2 gives a and x = 12
    // gives b, while x = 9.5 keeps its foot.
    struct Case {
        Vector3 p, expected;
    } cases[] = {
        {{5, 3, 0}, {5, 0, 0}}, {{-2, 1, 0}, a}, {{0, 4, 0}, a},
        {{10, 1, 0}, b},        {{12, 0, 0}, b}, {{9.5f, -1, 2}, {9.5f, 0, 0}},
    };
    for (const Case& c : cases)
        expectNear(closestPointOnSegment(a, b, c.p), c.expected);
    // Shorter than the tolerance: always the start.
    expectNear(closestPointOnSegment(a, Vector3(0.0004f, 0, 0), Vector3(5, 5, 5)), a);
}

TEST(RandomVector, DrawsZThenYThenX) {
    std::srand(4242);
    // Declarators in one statement are evaluated from left to right, so z does get the first draw.
    const int z = randomDraw(), y = randomDraw(), x = randomDraw();
    std::srand(4242);
    const Vector3 v = randomVector(-50, 50);
    // The largest draw is 32767, so the scale reaches the upper bound itself: -50 + 100 * 1 = 50.
    const float k = 1.0f / 32767.0f;
    EXPECT_FLOAT_EQ(v.z, -50 + 100 * (z * k));
    EXPECT_FLOAT_EQ(v.y, -50 + 100 * (y * k));
    EXPECT_FLOAT_EQ(v.x, -50 + 100 * (x * k));

    std::srand(4242);
    EXPECT_EQ(randomVector(3, 3), Vector3(3, 3, 3));
    const int afterDegenerate = randomDraw();
    std::srand(4242);
    // Skips three draws from the same seed; the next must equal the one taken after the empty
    // range. The later random sequence thus does not depend on the bounds passed.
    randomDraw(), randomDraw(), randomDraw();
    EXPECT_EQ(afterDegenerate, randomDraw()) << "randomVector(lo, lo) still takes three draws";
}

TEST(RandomVector, StaysInRange) {
    std::srand(1);
    for (int i = 0; i < 1000; ++i) {
        const int draw = randomDraw();
        // ASSERT ends the test at the first value out of range instead of reporting up to a
        // thousand.
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, 32767);
        const Vector3 v = randomVector(-50, 50);
        ASSERT_GE(v.x, -50);
        ASSERT_LE(v.x, 50);
        ASSERT_GE(v.z, -50);
        ASSERT_LE(v.z, 50);
    }
}
