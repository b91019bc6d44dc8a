// SPDX-License-Identifier: MIT
// BoundingSphere.h -- the sphere volume of models and crafts
#pragma once

#include "scene/BoundingVolume.h"

class BoundingSphere : public BoundingVolume {
  public:
    float radius; // world units, fixed at creation

    explicit BoundingSphere(float radius_) : radius(radius_) {}

    bool containsPoint(const Vector3& point) const override;     // r*r >= d*d: the surface counts
    bool outsidePlane(const Plane& plane) const override;        // signed distance < -r, strictly
    bool intersects(const BoundingVolume* other) const override; // spheres only; touching is not
    bool intersectsSegment(const Vector3& start, const Vector3& end) const override; // closed
    void draw() override; // orange at 30 %, glutSolidSphere(r, 10, 10) with face culling
};
