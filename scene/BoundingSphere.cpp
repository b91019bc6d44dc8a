// SPDX-License-Identifier: MIT
// BoundingSphere.cpp -- sphere tests; the inspection view is the painter's
#include "scene/BoundingSphere.h"

#include "scene/Painter.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {
float squaredLength(const Vector3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// How far x lies outside the interval between p and q (either order); 0 or less inside it.
float outsideBy(float x, float p, float q) {
    return std::max(std::min(p, q) - x, x - std::max(p, q));
}

// True when a sphere of radius r around c lies beyond the box around the segment from a to b
// along some axis, by a margin far above the rounding of closestPointOnSegment and
// containsPoint: the point nearest c then lies outside the sphere, so the full test would say no
// as well. The nearest point strays from the box by a few units in the last place of the
// segment's coordinates along each axis; the margin is 1e-4 of their sum (plus 1e-18, whose
// square is still a normal float, for a sphere of radius 0). Infinities and NaNs give false,
// leaving them to the full test.
bool clearOfSegmentBox(const Vector3& c, float r, const Vector3& a, const Vector3& b) {
    const float spread = std::fabs(a.x) + std::fabs(b.x) + std::fabs(a.y) + std::fabs(b.y) +
                         std::fabs(a.z) + std::fabs(b.z);
    const float reach = r + 1e-4f * (r + spread) + 1e-18f;
    const float outside =
        std::max({outsideBy(c.x, a.x, b.x), outsideBy(c.y, a.y, b.y), outsideBy(c.z, a.z, b.z)});
    return outside > reach;
}

// The full test. Kept out of line so the quick answer above needs no stack frame.
[[gnu::noinline]] bool containsNearestPoint(const BoundingSphere& sphere, const Vector3& start,
                                            const Vector3& end) {
    return sphere.containsPoint(closestPointOnSegment(start, end, *sphere.centre));
}
} // namespace

bool BoundingSphere::containsPoint(const Vector3& point) const {
    return radius * radius >= squaredLength(*centre - point);
}

bool BoundingSphere::outsidePlane(const Plane& plane) const {
    const Vector3& c = *centre;
    const float s = c.z * plane.c + c.y * plane.b + c.x * plane.a + plane.d;
    return -radius > s;
}

namespace {
// other as a sphere, or null. Most volumes are plain spheres (the rocks): their exact type is
// checked first, which costs a fraction of a dynamic_cast in every craft's collision scan.
const BoundingSphere* asSphere(const BoundingVolume* other) {
    if (other && typeid(*other) == typeid(BoundingSphere))
        return static_cast<const BoundingSphere*>(other);
    return dynamic_cast<const BoundingSphere*>(other);
}
} // namespace

bool BoundingSphere::intersects(const BoundingVolume* other) const {
    const BoundingSphere* sphere = asSphere(other);
    if (!sphere)
        return false;
    const float reach = sphere->radius + radius;
    return reach * reach > squaredLength(*centre - *sphere->centre);
}

bool BoundingSphere::intersectsSegment(const Vector3& start, const Vector3& end) const {
    // Every shot tests every object in each step, and most spheres are far from a shot's path:
    // the box test answers those without a square root or a division.
    if (clearOfSegmentBox(*centre, std::fabs(radius), start, end))
        return false;
    return containsNearestPoint(*this, start, end);
}

void BoundingSphere::draw() {
    if (gPainter)
        gPainter->drawSphere(*this);
}
