// SPDX-License-Identifier: MIT
// Object.h -- anything in the 3D scene with a position and an orientation
#pragma once

#include "scene/Quaternion.h"
#include "scene/Vector3.h"

class Geometry;

class Object {
  public:
    Geometry* geometry;     // shape drawn for the object, or null; not owned, counted in users
    Vector3 position;       // world units
    Quaternion orientation; // world rotation; the identity at construction
    bool visible = true;    // false: draw and drawTransparent do nothing

    Object(Geometry* geometry_, const Vector3& position_);
    virtual ~Object();
    virtual void update(float seconds); // one simulation tick; empty here
    virtual void draw(); // the geometry at position and orientation; nothing without geometry
    // Multiplies the object's move and turn onto the current GL matrix, as draw does. Drawing
    // side only: defined in view/objectDrawing.cpp.
    void applyPlacement() const;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
};
