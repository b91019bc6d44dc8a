// SPDX-License-Identifier: MIT
// Object.cpp -- placing a shared geometry in the world
#include "scene/Object.h"

#include "scene/Geometry.h"
#include "scene/Painter.h"

Object::Object(Geometry* geometry_, const Vector3& position_)
    : geometry(geometry_), position(position_) {
    if (geometry)
        ++geometry->users;
}

Object::~Object() {
    if (geometry)
        --geometry->users; // geometries live for the whole run, whatever the count
    geometry = nullptr;
}

void Object::update(float) {}

void Object::draw() {
    if (gPainter)
        gPainter->drawObject(*this);
}
