// SPDX-License-Identifier: MIT
// Object2d.cpp -- the billboard's state; its drawing is the painter's
#include "scene/Object2d.h"

#include "scene/Painter.h"

Object2d::Object2d(uint32_t texture_, const Vector3& position_, float halfSize_)
    : Object(nullptr, position_), texture(texture_), halfSize(halfSize_) {}

void Object2d::draw() {
    if (gPainter)
        gPainter->drawBillboard(*this);
}
