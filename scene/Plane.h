// SPDX-License-Identifier: MIT
// Plane.h -- planes A x + B y + C z + D = 0
#pragma once

#include "scene/Vector3.h"

struct Plane {
    float a = 0, b = 0, c = 0,
          d = 0; // a point p is on the positive side when a p.x + b p.y + c p.z + d > 0

    // Stores the coefficients divided by the length of (a, b, c), so the sum above becomes the
    // signed distance of a point.
    void set(float a_, float b_, float c_, float d_);

    float distance(const Vector3& p) const { return a * p.x + b * p.y + c * p.z + d; }

    // A random point of the parallel plane through the origin (d ignored), two draws.
    Vector3 randomPoint() const;
    // The difference of two random points: a random vector perpendicular to the normal.
    Vector3 randomDirection() const;
};
