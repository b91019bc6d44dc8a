// SPDX-License-Identifier: MIT
// Projectile.cpp -- one shot's step: the segment test, the hit, the lifetime
#include "flight/Projectile.h"

#include "flight/Player.h"
#include "flight/ShotRewind.h"
#include "scene/BoundingVolume.h"
#include "events/gameEvents.h"

Projectile::Projectile(uint32_t texture_, const Vector3& position_, float halfSize_, Player* owner_)
    : Object2d(texture_, position_, halfSize_), owner(owner_) {}

void Projectile::hit(Object3d& target, const Vector3& point) {
    const auto* craft = dynamic_cast<const Player*>(&target);
    const bool wasAlive = craft && craft->alive;
    target.onHit(this, point);
    lifetime = 0;
    tellShotHit(*this, target, point);
    if (wasAlive && !craft->alive)
        tellDeath(*craft, owner);
}

bool Projectile::hitFirstCrossed(const Vector3& next) {
    for (Object3d* object : gObjectList) {
        if (object == owner || !object->volume)
            continue;
        const BoundingVolume& volume = *object->volume;
        if (volume.intersectsSegment(position, next)) {
            hit(*object, closestPointOnSegment(position, next, *volume.centre));
            return true;
        }
    }
    return false;
}

bool Projectile::hitAsSeen(const Vector3& next) {
    Vector3 point;
    if (Player* craft = rewind->firstCrossed(owner, rewindSteps, position, next, point)) {
        hit(*craft, point);
        return true;
    }
    for (Object3d* object : gObjectList) {
        if (object == owner || !object->volume)
            continue;
        const BoundingVolume& volume = *object->volume;
        // The crafts were judged above: one crossed where it is now was elsewhere when the
        // shooter aimed. Asked only of the objects crossed, which are few.
        if (volume.intersectsSegment(position, next) && !rewind->judges(*object)) {
            hit(*object, closestPointOnSegment(position, next, *volume.centre));
            return true;
        }
    }
    return false;
}

void Projectile::update(float dt) {
    const Vector3 next = position + velocity * dt;
    if (rewind ? hitAsSeen(next) : hitFirstCrossed(next))
        return;
    position = next;
    lifetime -= 1;
}
