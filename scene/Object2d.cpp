// SPDX-License-Identifier: MIT
// Object2d.cpp -- the billboard
#include "scene/Object2d.h"

#include "shell/globals.h"
#include "view/Camera.h"

#include <cmath>

namespace {
constexpr float kBillboardDegreesPerRadian = 57.295826f;
constexpr float kBand = 0.9999f; // outside (-kBand, kBand) the turn is skipped
} // namespace

Object2d::Object2d(GLuint texture_, const Vector3& position_, float halfSize_)
    : Object(nullptr, position_), texture(texture_), halfSize(halfSize_) {}

void Object2d::draw() {
    if (gCamera) // the billboard ignores visible: shots are always drawn
        drawFacing(gCamera->eye);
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
