// SPDX-License-Identifier: MIT
// Quaternion.h -- orientation quaternions
#pragma once

#include "scene/Vector3.h"

struct Quaternion {
    float x = 0, y = 0, z = 0; // vector part
    float w = 1;               // scalar part; (0, 0, 0, 1) is the identity

    Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Sets this to the unit rotation about axis by angle (radians); a non-unit axis still gives a
    // unit quaternion.
    void fromAxisAngle(const Vector3& axis, float angle);

    // Sets this to the rotation that turns the direction of from onto the direction of to (both
    // of any non-zero length), nearly opposite ones included. Exactly opposite directions turn half
    // way about y, or about a random axis perpendicular to from when from has a y component.
    void fromTwoVectors(const Vector3& from, const Vector3& to);

    // Returns the unit rotation axis and stores the angle (radians) in angle; axis (0, 1, 0) and
    // angle 0 when the vector part is shorter than the tolerance.
    Vector3 toAxisAngle(float& angle) const;

    bool operator==(const Quaternion& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
};

// The Hamilton product a * b (apply b, then a), in the eight-product factored form.
Quaternion multiplyQuaternions(const Quaternion& a, const Quaternion& b);

// acos with its input clamped to [-1, 1], so a rounding step outside gives 0 or pi, not NaN.
float clampedAcos(float cosine);
