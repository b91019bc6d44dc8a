// SPDX-License-Identifier: MIT
// objectDrawing.cpp -- the scene's objects in GL: display lists, placement, billboards, culling
// and the spheres' inspection view
#include "view/GlPainter.h"

#include "assets/Model3ds.h"
#include "platform/gl.h"
#include "scene/BoundingSphere.h"
#include "scene/Geometry.h"
#include "scene/Object2d.h"
#include "scene/Object3d.h"
#include "view/Camera.h"
#include "view/Frustum.h"
#include "view/viewGlobals.h"

#include <cmath>

namespace {
constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kBillboardDegreesPerRadian = 57.295826f;
constexpr float kBand = 0.9999f; // outside (-kBand, kBand) the turn is skipped
} // namespace

void GlPainter::compileGeometry(Geometry& geometry) {
    if (dynamic_cast<Model3ds*>(&geometry))
        glEnable(GL_TEXTURE_2D); // loading a model always left texturing on
    geometry.displayList = glGenLists(1);
    glNewList(geometry.displayList, GL_COMPILE);
    geometry.render();
    glEndList();
}

void GlPainter::releaseGeometry(Geometry& geometry) {
    glDeleteLists(geometry.displayList, 1);
    geometry.displayList = 0;
}

void GlPainter::drawGeometry(Geometry& geometry) {
    glCallList(geometry.displayList);
}

void GlPainter::drawObject(Object& object) {
    if (!object.visible || !object.geometry)
        return;
    glPushMatrix();
    object.applyPlacement();
    object.geometry->draw();
    glPopMatrix();
}

void Object::applyPlacement() const {
    float angle = 0;
    const Vector3 axis = orientation.toAxisAngle(angle);
    glTranslatef(position.x, position.y, position.z);
    glRotatef(angle * kDegreesPerRadian, axis.x, axis.y, axis.z);
}

void GlPainter::drawObject3d(Object3d& object) {
    glColor3f(object.colour.r, object.colour.g, object.colour.b);
    object.Object::draw();
}

void Object3d::cull(const Frustum& frustum) {
    culled = volume && !frustum.isVisible(*volume);
}

void GlPainter::drawBillboard(Object2d& billboard) {
    if (gCamera) // the billboard ignores visible: shots are always drawn
        billboard.drawFacing(gCamera->eye);
}

void Object2d::drawFacing(const Vector3& eye) const {
    const Vector3& p = position;
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);

    // With the eye straight above or below, k is infinite and h not a number: every band test
    // below fails and the square is not turned.
    const float dx = eye.x - p.x, dz = eye.z - p.z;
    const float k = 1 / std::sqrt(dx * dx + dz * dz);
    const Vector3 h(dx * k, 0, dz * k);
    const float yawCosine = h.z;
    if (-kBand < yawCosine && yawCosine < kBand)
        glRotatef(std::acos(yawCosine) * kBillboardDegreesPerRadian, 0, h.x, 0);

    Vector3 v = eye - p;
    const float len = length(v);
    if (len != 0)
        v = v * (1 / len);
    const float tiltCosine = dot(v, h);
    if (-kBand < tiltCosine && tiltCosine < kBand)
        glRotatef(std::acos(tiltCosine) * kBillboardDegreesPerRadian, v.y < 0 ? 1.0f : -1.0f, 0, 0);

    const float s = halfSize;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glColor4f(1, 1, 1, 1);
    glNormal3f(v.x, v.y, v.z);
    glTexCoord2f(0, 1);
    glVertex3f(-s, -s, 0);
    glTexCoord2f(1, 1);
    glVertex3f(s, -s, 0);
    glTexCoord2f(1, 0);
    glVertex3f(s, s, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-s, s, 0);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
}

void GlPainter::drawSphere(BoundingSphere& sphere) {
    glPushMatrix();
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 0.5f, 0, 0.3f);
    glTranslatef(sphere.centre->x, sphere.centre->y, sphere.centre->z);
    glEnable(GL_CULL_FACE);
    glutSolidSphere(sphere.radius, 10, 10);
    glDisable(GL_CULL_FACE);
    glPopAttrib();
    glPopMatrix();
}
