// SPDX-License-Identifier: MIT
// Quaternion.cpp -- axis-angle conversions, the two-vector rotation and the product
#include "scene/Quaternion.h"

#include "scene/Plane.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159274f; // pi as a single-precision float
}

float clampedAcos(float cosine) {
    if (cosine > 1)
        cosine = 1;
    if (cosine < -1)
        cosine = -1;
    return std::acos(cosine);
}

void Quaternion::fromAxisAngle(const Vector3& axis, float angle) {
    const float h = angle * 0.5f;
    const float s = std::sin(h);
    x = s * axis.x;
    y = s * axis.y;
    z = s * axis.z;
    w = std::cos(h);
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    x /= len;
    y /= len;
    z /= len;
    w /= len;
}

void Quaternion::fromTwoVectors(const Vector3& from, const Vector3& to) {
    const Vector3 f = normalize(from), g = normalize(to);
    const float angle = clampedAcos(dot(g, f));
    if (nearlyEqual(angle, 0)) {
        *this = Quaternion();
        return;
    }
    // The axis and angle from the cross and dot products in double precision: products of floats
    // are exact there, so the cross product of nearly opposite directions keeps its direction
    // (in float it rounds to zero or to noise, and a zero axis gives no turn at all), and the
    // angle from both products keeps the digits that acos loses next to -1.
    const double cx = double(f.y) * g.z - double(f.z) * g.y;
    const double cy = double(f.z) * g.x - double(f.x) * g.z;
    const double cz = double(f.x) * g.y - double(f.y) * g.x;
    const double sine = std::sqrt(cx * cx + cy * cy + cz * cz);
    if (sine > 0) {
        const double cosine = double(f.x) * g.x + double(f.y) * g.y + double(f.z) * g.z;
        fromAxisAngle(Vector3(float(cx / sine), float(cy / sine), float(cz / sine)),
                      float(std::atan2(sine, cosine)));
        return;
    }
    // Exactly opposite directions: any axis perpendicular to them turns one onto the other, by a
    // half turn (the dot product can round a step above -1, and acos of it falls short of pi).
    if (nearlyEqual(from.y, 0)) {
        fromAxisAngle(Vector3(0, 1, 0), kPi);
        return;
    }
    Plane plane;
    plane.set(f.x, f.y, f.z, 0);
    // The draws are perpendicular to f by construction; the test against the unnormalised from
    // can still fail on rounding when from is very long, so the draws are bounded and the last
    // one is taken if none passes.
    constexpr int kMaxDraws = 64;
    Vector3 axis;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        axis = normalize(plane.randomDirection());
        if (length(axis) != 0 && nearlyEqual(dot(axis, from), 0))
            break;
    }
    if (length(axis) == 0)
        axis = normalize(cross(f, Vector3(0, 1, 0)));
    fromAxisAngle(axis, kPi);
}

Vector3 Quaternion::toAxisAngle(float& angle) const {
    const float s = std::sqrt(x * x + y * y + z * z);
    if (nearlyEqual(s, 0)) {
        angle = 0;
        return Vector3(0, 1, 0);
    }
    angle = 2 * clampedAcos(w);
    return normalize(Vector3(x, y, z) * (1 / s));
}

Quaternion multiplyQuaternions(const Quaternion& a, const Quaternion& b) {
    const float p1 = (a.x + a.z) * (b.x + b.y);
    const float p2 = (a.x - a.z) * (b.x - b.y);
    const float p3 = (a.y + a.w) * (b.w - b.z);
    const float p4 = (a.w - a.y) * (b.z + b.w);
    const float p5 = (a.w - a.x) * (b.y + b.z);
    const float p6 = (a.y + a.z) * (b.w - b.x);
    const float p7 = (a.z - a.y) * (b.y - b.z);
    const float p8 = (a.x + a.w) * (b.x + b.w);
    Quaternion q;
    q.x = p8 - (p1 + p2 + p3 + p4) * 0.5f;
    q.y = p5 + (p1 - p2 + p3 - p4) * 0.5f;
    q.z = p6 + (p1 - p2 - p3 + p4) * 0.5f;
    q.w = p7 + (p3 + p4 - p1 - p2) * 0.5f;
    return q;
}
