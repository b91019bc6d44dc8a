// SPDX-License-Identifier: MIT
// Vector3.h -- three-component vector and the free functions every subsystem computes with
#pragma once

// The game-wide tolerance for "equal" and "zero", as a single-precision float (0.000500000024).
constexpr float kTolerance = 0.0005f;

struct Vector3 {
    float x = 0, y = 0, z = 0;

    Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float k) { return *this = *this * k; }
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }

    // Rotates this vector in place by angle (radians, right-hand rule) about axis (unit length,
    // not normalised here).
    void rotate(float angle, const Vector3& axis);
};

float dot(const Vector3& a, const Vector3& b);
Vector3 cross(const Vector3& a, const Vector3& b);
float length(const Vector3& v);
Vector3 normalize(const Vector3& v); // unit vector; the zero vector stays the zero vector

bool nearlyEqual(float a, float b); // |a - b| < kTolerance, strictly

// The point of the segment from a to b nearest to p; a for a segment shorter than kTolerance.
Vector3 closestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);

// Components uniform in [lo, hi], drawn with rand() in the order z, y, x.
Vector3 randomVector(float lo, float hi);

// One draw of the game's pseudo-random generator: the C library's rand(), seeded once with srand,
// cut to the 15 bits (0 to 32767) the game's random scales are made for.
int randomDraw();

// One draw scaled into [0, 1] by the single-precision 1/32767.
float unitRandom();
