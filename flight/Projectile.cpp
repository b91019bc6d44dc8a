// Projectile.cpp -- one shot's step: the segment test, the hit, the lifetime
#include "flight/Projectile.h"

#include "flight/Player.h"
#include "scene/BoundingVolume.h"

Projectile::Projectile(GLuint texture_, const Vector3& position_, float halfSize_, Player* owner_)
    : Object2d(texture_, position_, halfSize_), owner(owner_) {}

void Projectile::update(float dt) {
    const Vector3 next = position + velocity * dt;
    for (Object3d* object : gObjectList) {
        if (object == owner || !object->volume)
            continue;
        const BoundingVolume& volume = *object->volume;
        if (volume.intersectsSegment(position, next)) {
            object->onHit(this, closestPointOnSegment(position, next, *volume.centre));
            lifetime = 0;
            return;
        }
    }
    position = next;
    lifetime -= 1;
}
