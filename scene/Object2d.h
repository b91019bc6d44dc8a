// SPDX-License-Identifier: MIT
// Object2d.h -- textured squares that turn to face the eye (billboards): the shots in flight
#pragma once

#include "scene/Object.h"

#include <cstdint>

class Object2d : public Object {
  public:
    uint32_t texture; // GL texture name drawn on the square; 0: plain white
    float halfSize;   // half the edge length, world units

    Object2d(uint32_t texture_, const Vector3& position_, float halfSize_);

    // The square facing the chase camera's eye of this frame, visible or not; nothing before
    // there is a camera.
    void draw() override;

    // Draws the square at position turned toward eye (world units), opaque white modulated by
    // the texture. Leaves GL_TEXTURE_2D enabled and no texture bound. Drawing side only: defined
    // in view/objectDrawing.cpp.
    void drawFacing(const Vector3& eye) const;
};
