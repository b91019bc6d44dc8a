// SPDX-License-Identifier: MIT
// Plane.cpp -- normalised planes and random points on them
#include "scene/Plane.h"

#include <cmath>

// Keeps planes with a unit normal and draws random vectors lying in them; (a, b, c) must not be
// all zero, as set() divides by its length.
void Plane::set(float a_, float b_, float c_, float d_) {
    const float n = 1 / std::sqrt(a_ * a_ + b_ * b_ + c_ * c_);
    a = a_ * n;
    b = b_ * n;
    c = c_ * n;
    d = d_ * n;
}

Vector3 Plane::randomPoint() const {
    const float r1 = unitRandom();
    const float r2 = unitRandom();
    // Picks two coordinates and solves for the third, dividing by a coefficient clear of zero.
    // When c and b both fail, a unit normal leaves a near 1 or -1.
    if (std::fabs(c) > 0.0005)
        return {r1, r2, (-r1 * a - r2 * b) / c};
    if (std::fabs(b) > 0.0005)
        return {r1, (-r1 * a - r2 * c) / b, r2};
    return {(-r1 * b - r2 * c) / a, r1, r2};
}

Vector3 Plane::randomDirection() const {
    const Vector3 p1 = randomPoint();
    const Vector3 p2 = randomPoint();
    return p2 - p1;
}
