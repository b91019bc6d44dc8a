// SPDX-License-Identifier: MIT
// Projectile.h -- a shot in flight: a camera-facing textured square that hits what it passes
#pragma once

#include "scene/Object2d.h"

class Object3d;
class Player;
class ShotRewind;

class Projectile : public Object2d {
  public:
    Player* owner;      // the firing craft, which the shot never hits; only compared
    Vector3 velocity;   // world units per second
    int lifetime = 100; // steps left; 0 or less: spent
    float damage = 0;   // shield points handed to the object hit
    // A player's shot on a server: the crafts are met where they were rewindSteps steps ago,
    // where its shooter saw them when it fired, for the whole of its flight (the same rewind
    // every step: the shooter aimed at that past, and the shot flies on in it); the rest of the
    // world as it is. Null (every shot of a game without a server, every rival's shot): the
    // world as it is. Borrowed: it outlives the shot.
    const ShotRewind* rewind = nullptr;
    int rewindSteps = 0;

    Projectile(uint32_t texture_, const Vector3& position_, float halfSize_, Player* owner_);

    // One step of seconds: the segment to the next position is tested against the volume of
    // every object in gObjectList but the owner, in list order. The first one crossed gets
    // onHit with the point of the segment nearest its centre, and the shot is spent where it
    // is; otherwise the shot moves on and loses one step of life. With a rewind, the crafts are
    // tested first, where the rewind had them, then the other objects in list order.
    void update(float seconds) override;

  private:
    bool hitFirstCrossed(const Vector3& next); // true: a hit, the shot spent
    bool hitAsSeen(const Vector3& next);       // likewise, the crafts where rewind has them
    // Hands the hit to target, spends the shot and tells the listeners (a death too, when the
    // hit killed a live craft).
    void hit(Object3d& target, const Vector3& point);
};
