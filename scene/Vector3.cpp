// SPDX-License-Identifier: MIT
// Vector3.cpp -- vector operations, the tolerance test, the segment test and random vectors
#include "scene/Vector3.h"

#include <cmath>
#include <cstdlib>

void Vector3::rotate(float angle, const Vector3& axis) {
    const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const float ax = axis.x, ay = axis.y, az = axis.z;
    const Vector3 v = *this;
    x = (t * ax * ax + c) * v.x + (t * ax * ay - s * az) * v.y + (t * ax * az + s * ay) * v.z;
    y = (t * ax * ay + s * az) * v.x + (t * ay * ay + c) * v.y + (t * ay * az - s * ax) * v.z;
    z = (t * ax * az - s * ay) * v.x + (t * ay * az + s * ax) * v.y + (t * az * az + c) * v.z;
}

float dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float length(const Vector3& v) {
    return std::sqrt(dot(v, v));
}

Vector3 normalize(const Vector3& v) {
    const float len = length(v);
    if (len == 0)
        return v; // no direction to keep; a NaN here would poison every later position
    return v * (1 / len);
}

bool nearlyEqual(float a, float b) {
    return std::fabs(a - b) < kTolerance;
}

Vector3 closestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 d = b - a;
    const float len = length(d);
    if (std::fabs(len) < kTolerance)
        return a;
    const Vector3 u = d * (1 / len);
    const float t = dot(u, p - a);
    if (t <= 0)
        return a;
    if (len <= t)
        return b;
    return a + u * t;
}

int randomDraw() {
    // glibc's rand() runs to 2^31 - 1; the low 15 bits give the 0 to 32767 range the draws expect.
    return std::rand() & 0x7FFF;
}

float unitRandom() {
    constexpr float kScale = 1.0f / 32767.0f; // 3.0518509e-05
    return float(randomDraw()) * kScale;
}

Vector3 randomVector(float lo, float hi) {
    Vector3 v;
    v.z = lo + (hi - lo) * unitRandom();
    v.y = lo + (hi - lo) * unitRandom();
    v.x = lo + (hi - lo) * unitRandom();
    return v;
}
