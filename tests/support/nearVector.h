// SPDX-License-Identifier: MIT
// nearVector.h -- comparing vectors and quaternions in tests, with the values shown on failure
#pragma once

#include "scene/Quaternion.h"
#include "scene/Vector3.h"

#include <cmath>
#include <gtest/gtest.h>

// Helpers for GoogleTest checks on vectors and quaternions. The comparisons work component by
// component with an absolute tolerance, and on failure their message shows both values; the stream
// operator here prints the vectors in it.
inline std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline ::testing::AssertionResult nearVector(const Vector3& a, const Vector3& b,
                                             float tolerance = 1e-5f) {
    // A nan component makes its <= false, so it counts as a difference.
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
        std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not " << b;
}

// q and -q are the same rotation.
inline ::testing::AssertionResult sameRotation(const Quaternion& a, Quaternion b,
                                               float tolerance = 1e-5f) {
    // A negative dot product means opposite signs: (0, 0, 0, 1) against (0, 0, 0, -1) gives -1, so
    // b is negated and matches. A failure then prints the negated b.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0)
        b = Quaternion(-b.x, -b.y, -b.z, -b.w);
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
        std::fabs(a.z - b.z) <= tolerance && std::fabs(a.w - b.w) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") is not the rotation ("
           << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

// v turned by the unit rotation q.
inline Vector3 rotated(const Quaternion& q, Vector3 v) {
    // toAxisAngle fills this in, so it must run before rotate.
    float angle = 0;
    const Vector3 axis = q.toAxisAngle(angle);
    v.rotate(angle, axis);
    return v;
}
