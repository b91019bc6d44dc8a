// SPDX-License-Identifier: MIT
// Object3d.h -- solid world objects: asteroids and crafts, kept in gObjectList while they exist
#pragma once

#include "scene/Object.h"

#include <list>

class BoundingVolume;
class Frustum;
class Projectile;

struct Colour {
    float r = 1, g = 1, b = 1;
};

class Object3d : public Object {
  public:
    BoundingVolume* volume = nullptr; // owned; centred on position; null without geometry
    Colour colour;                    // tint the geometry is drawn with
    bool culled = false;              // the last frustum test found the volume wholly outside
    int batchSlot = -1; // the fast path draws it with the asteroid field's buffers; -1: itself

    // Joins gObjectList at the end; takes a volume from the geometry when there is one.
    Object3d(Geometry* geometry_, const Vector3& position_);
    ~Object3d() override; // leaves gObjectList and destroys the volume

    void draw() override;           // the tinted geometry, unless culled
    virtual void drawTransparent(); // the volume's inspection view while its show flag is set
    // A shot's path touched this object's volume at point (world units). Asteroids absorb it.
    virtual void onHit(Projectile* shot, const Vector3& point);

    void setBoundingVolume(BoundingVolume* newVolume); // destroys the old volume, owns the new
    void toggleVolumeShown();                          // no volume: nothing
    // No volume: never culled. Drawing side only: defined in view/objectDrawing.cpp.
    void cull(const Frustum& frustum);
};

// Every live Object3d in order of construction, oldest first. Borrows the pointers.
extern std::list<Object3d*> gObjectList;
