// SPDX-License-Identifier: MIT
// Geometry.h -- a drawable shape shared by many objects, recorded once into a display list by
// the drawing side (scene/Painter.h)
#pragma once

#include <cstdint>

class BoundingVolume;

class Geometry {
  public:
    uint32_t displayList = 0; // GL display list made by compile; 0 before, or with no painter
    int users = 0;            // objects currently drawn with this geometry

    virtual void render() = 0; // immediate-mode commands of the shape; only compile calls it
    virtual ~Geometry();       // releases the display list
    // A new volume fitted to the shape, owned by the caller; its centre is left for the caller
    // to set and its show flag is false.
    virtual BoundingVolume* createVolume() = 0;
    virtual void draw(); // replays the display list (the painter's drawGeometry)

    // Records render() into a new display list through the painter; the concrete geometry calls
    // it once, at the end of its construction. Nothing without a painter.
    void compile();
};
