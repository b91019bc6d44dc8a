// SPDX-License-Identifier: MIT
// Player.h -- a craft in flight: shield and energy, speed toward a throttle, turns, bounces, guns
#pragma once

#include "scene/Object3d.h"

class Geometry;
class PlayerShield;
class Weapon;

class Player : public Object3d {
  public:
    float shield = 100;          // regenerates up to 100; damage can take it below 0
    float energy = 100;          // weapon energy; regenerates up to 100; each firing pays its cost
    float throttle = 0;          // commanded speed, -10 to 10 (set by the controls)
    float acceleration = 0.1f;   // change of speed per update call (not per second) toward throttle
    float speed = 0;             // world units per second along forward
    float energyRegen = 10;      // energy per second
    float shieldRegen = 1;       // shield per second
    Vector3 right, up, forward;  // unit axes, world; forward is the direction of flight and fire
    Weapon* primary = nullptr;   // owned; null until createPrimary
    Weapon* secondary = nullptr; // owned; null until createSecondary
    Vector3 push;                // world units per second added by the next update only (a bounce)
    float clock = 0;             // seconds flown: the sum of the steps of every update while alive
    bool alive = true;           // false once die has been called, for good
    int team = 0;                // 0 to 3, index into gTeamColours: who is friend and who is foe
    float aloneSeconds = 0; // seconds since a rival last had it as its target (from its spawn on)

    // A live craft at position (world units) flying toward facing (any non-zero length), joined
    // to gObjectList. The mesh's own nose is +x. Its volume is a PlayerShield of radius 0.6
    // around position, whatever the size of the mesh, drawn with "shield.cg" from the working
    // folder.
    Player(Geometry* geometry_, const Vector3& position_, const Vector3& facing);
    ~Player() override; // frees both weapons

    void update(float seconds) override;
    void draw() override;            // the tinted mesh while alive; nothing once dead
    void drawTransparent() override; // the shield effect at this craft's clock while visible
    void onHit(Projectile* shot, const Vector3& point) override; // shield damage, hit mark
    // Clears alive and takes the craft out of gObjectList: a wreck stops no shot and no craft.
    // The owner still frees it (the list never owned it).
    virtual void die();

    // forward = facing, up = upHint (not made perpendicular), right = forward x up; all unit.
    void setAxes(const Vector3& facing, const Vector3& upHint);

    // Turns by angle (radians, right-hand rule) about up, right or forward, in world space after
    // the existing attitude; the weapons' mounts turn with the hull.
    void yaw(float angle);
    void pitch(float angle);
    void roll(float angle);

    // Fires when energy exceeds the weapon's cost, strictly, and pays it. Without that weapon,
    // with a weapon of no known type, or once dead, nothing happens.
    void firePrimary();
    void fireSecondary();

    // Builds the weapon of type (0 to 4) on the ship's two gun mounts, replacing and freeing a
    // weapon built before. A shape that is not a ship has no mounts: its guns sit at its centre.
    void createPrimary(int type);
    void createSecondary(int type);

    // The volume as the shield it is; null only if something replaced it by another volume.
    PlayerShield* shieldVolume() const;

  private:
    // Lights the shield from hitVec (world units from position) for a second from this clock on.
    void markHit(const Vector3& hitVec);
    void turn(const Vector3& axis, Vector3& first, Vector3& second, float angle);
    void fire(Weapon* weapon);
    Weapon* buildWeapon(int type);
    Object3d* firstOverlap() const; // the first other object in gObjectList the volume overlaps
    void collideWith(const Object3d& other, const Vector3& old);
};
