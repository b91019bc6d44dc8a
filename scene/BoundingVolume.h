// SPDX-License-Identifier: MIT
// BoundingVolume.h -- the volume every world object is tested with: culling, collisions, shots
#pragma once

#include "scene/Plane.h"
#include "scene/Vector3.h"

class BoundingVolume {
  public:
    const Vector3* centre = nullptr; // the owner's position, read at every test; not owned
    bool show = false;               // draw the volume in the translucent pass (HOME flips it)

    virtual ~BoundingVolume() = default;

    virtual bool containsPoint(const Vector3& point) const = 0; // includes the surface
    virtual bool outsidePlane(const Plane& plane) const = 0;    // wholly on the negative side
    virtual bool intersects(const BoundingVolume* other) const = 0;
    virtual bool intersectsSegment(const Vector3& start, const Vector3& end) const = 0;
    virtual void draw() = 0; // translucent inspection view
};
