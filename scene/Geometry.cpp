// SPDX-License-Identifier: MIT
// Geometry.cpp -- a shape's display list, made, replayed and freed by the drawing side
#include "scene/Geometry.h"

#include "scene/Painter.h"

Geometry::~Geometry() {
    if (displayList != 0 && gPainter)
        gPainter->releaseGeometry(*this);
}

void Geometry::draw() {
    if (gPainter)
        gPainter->drawGeometry(*this);
}

void Geometry::compile() {
    if (gPainter)
        gPainter->compileGeometry(*this);
}
