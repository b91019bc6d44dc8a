// SPDX-License-Identifier: MIT
// Frustum.h -- the six planes of the current view, in world coordinates
#pragma once

#include "scene/Plane.h"

class BoundingVolume;

class Frustum {
  public:
    enum { kLeft, kRight, kBottom, kTop, kNear, kFar, kPlaneCount };
    Plane planes[kPlaneCount]; // unit normals pointing into the visible volume

    // Rebuilds the planes from GL's current projection and model-view matrices.
    void extract();
    // False when the volume lies wholly outside one plane, tested in index order.
    bool isVisible(const BoundingVolume& volume) const;
};

// The frustum of the current frame; onDisplay extracts it after the camera has set the view.
extern Frustum gFrustum;
