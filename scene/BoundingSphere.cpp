// BoundingSphere.cpp -- sphere tests and the sphere's inspection view
#include "scene/BoundingSphere.h"

#include "platform/gl.h"

namespace {
float squaredLength(const Vector3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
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

bool BoundingSphere::intersects(const BoundingVolume* other) const {
    const auto* sphere = dynamic_cast<const BoundingSphere*>(other);
    if (!sphere)
        return false;
    const float reach = sphere->radius + radius;
    return reach * reach > squaredLength(*centre - *sphere->centre);
}

bool BoundingSphere::intersectsSegment(const Vector3& start, const Vector3& end) const {
    return containsPoint(closestPointOnSegment(start, end, *centre));
}

void BoundingSphere::draw() {
    glPushMatrix();
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 0.5f, 0, 0.3f);
    glTranslatef(centre->x, centre->y, centre->z);
    glEnable(GL_CULL_FACE);
    glutSolidSphere(radius, 10, 10);
    glDisable(GL_CULL_FACE);
    glPopAttrib();
    glPopMatrix();
}
