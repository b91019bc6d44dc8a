// SPDX-License-Identifier: MIT
// Object.cpp -- placing a shared geometry in the world
#include "scene/Object.h"

#include "scene/Geometry.h"

namespace {
constexpr float kDegreesPerRadian = 57.295776f;
}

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
    if (!visible || !geometry)
        return;
    float angle = 0;
    const Vector3 axis = orientation.toAxisAngle(angle);
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    glRotatef(angle * kDegreesPerRadian, axis.x, axis.y, axis.z);
    geometry->draw();
    glPopMatrix();
}
