// SPDX-License-Identifier: MIT
// Frustum.cpp -- plane extraction from the GL matrices and the visibility test
#include "view/Frustum.h"

#include "platform/gl.h"
#include "scene/BoundingVolume.h"
#include "scene/Matrix4.h"

// Derives six clipping planes from the current GL matrices and tests bounding volumes against
// them. extract must run after the view is set and before object transforms, or the planes are not
// in world coordinates.
Frustum gFrustum;

void Frustum::extract() {
    Matrix4 projection, modelView;
    glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView.m);
    const Matrix4 k = multiplyMatrices(projection, modelView);
    // Clip space keeps -w <= x <= w, so w + x >= 0 gives the left plane (row 3 plus row 0) and w -
    // x >= 0 the right.
    auto combine = [&k](Plane& plane, int row, float sign) {
        plane.set(k.at(3, 0) + sign * k.at(row, 0), k.at(3, 1) + sign * k.at(row, 1),
                  k.at(3, 2) + sign * k.at(row, 2), k.at(3, 3) + sign * k.at(row, 3));
    };
    combine(planes[kLeft], 0, 1);
    combine(planes[kRight], 0, -1);
    combine(planes[kBottom], 1, 1);
    combine(planes[kTop], 1, -1);
    combine(planes[kNear], 2, 1);
    combine(planes[kFar], 2, -1);
}

bool Frustum::isVisible(const BoundingVolume& volume) const {
    for (const Plane& plane : planes)
        if (volume.outsidePlane(plane))
            return false;
    // This can also be true for a volume outside the frustum that no single plane excludes.
    return true;
}
