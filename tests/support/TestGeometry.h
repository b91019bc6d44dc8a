// SPDX-License-Identifier: MIT
// TestGeometry.h -- a geometry for tests: a unit-sized shape with a sphere volume of a given radius
#pragma once

#include "platform/gl.h"
#include "scene/BoundingSphere.h"
#include "scene/Geometry.h"

// render draws one square of side 2 at z = 0, facing +z; createVolume gives a sphere of radius.
class TestGeometry final : public Geometry {
  public:
    explicit TestGeometry(float radius_ = 1) : radius(radius_) {}
    float radius;
    void render() override {
        glBegin(GL_QUADS);
        glNormal3f(0, 0, 1);
        glVertex3f(-1, -1, 0);
        glVertex3f(1, -1, 0);
        glVertex3f(1, 1, 0);
        glVertex3f(-1, 1, 0);
        glEnd();
    }
    BoundingVolume* createVolume() override { return new BoundingSphere(radius); }
};
