// SPDX-License-Identifier: MIT
// Object3d.cpp -- world objects, their volumes and the world list
#include "scene/Object3d.h"

#include "scene/BoundingVolume.h"
#include "scene/Geometry.h"
#include "scene/Painter.h"

// Keeps the world's objects on one list from construction to destruction, and hands their drawing
// to the painter or to their own volume. A walk over the list must step past an element before
// deleting its object, because the destructor unlinks it.
std::list<Object3d*> gObjectList;

Object3d::Object3d(Geometry* geometry_, const Vector3& position_) : Object(geometry_, position_) {
    if (geometry) {
        volume = geometry->createVolume();
        if (volume)
            volume->centre = &position;
    }
    gObjectList.push_back(this);
}

Object3d::~Object3d() {
    gObjectList.remove(this);
    delete volume;
    volume = nullptr;
}

void Object3d::draw() {
    if (!culled && gPainter)
        gPainter->drawObject3d(*this);
}

void Object3d::drawTransparent() {
    if (visible && volume && volume->show)
        volume->draw();
}

void Object3d::onHit(Projectile*, const Vector3&) {}

void Object3d::setBoundingVolume(BoundingVolume* newVolume) {
    delete volume;
    // The new volume's centre stays as the caller set it; only the constructor points it at
    // position.
    volume = newVolume;
}

void Object3d::toggleVolumeShown() {
    if (volume)
        volume->show = !volume->show;
}
