// SPDX-License-Identifier: MIT
// Player.cpp -- the flight model: regeneration, speed, motion, the bounce, turns and firing
#include "flight/Player.h"

#include "assets/Spacecraft.h"
#include "flight/PlayerShield.h"
#include "flight/Projectile.h"
#include "flight/Weapon.h"
#include "scene/Painter.h"
#include "events/gameEvents.h"

#include <algorithm>

namespace {
constexpr float kFullShield = 100;
constexpr float kFullEnergy = 100;
constexpr float kShieldRadius = 0.6f;
constexpr float kContactCost = 5; // shield points lost in every step the volumes overlap
const Vector3 kMeshNose(1, 0, 0);
const Vector3 kWorldUp(0, 1, 0);
constexpr const char* kShieldProgram = "shield.cg"; // read from the working folder

// The gun mounts of a ship's shape, world-axis offsets from the craft's position. Only a ship
// (a Spacecraft) has them: false for any other shape, leaving a and b alone.
bool gunMounts(const Geometry* shape, Vector3& a, Vector3& b) {
    const auto* ship = dynamic_cast<const Spacecraft*>(shape);
    if (!ship)
        return false;
    a = ship->mountA;
    b = ship->mountB;
    return true;
}
} // namespace

Player::Player(Geometry* geometry_, const Vector3& position_, const Vector3& facing)
    : Object3d(geometry_, position_) {
    orientation.fromTwoVectors(kMeshNose, facing);
    setAxes(facing, kWorldUp);
    setBoundingVolume(new PlayerShield(&position, kShieldRadius, kShieldProgram));
}

Player::~Player() {
    delete primary;
    delete secondary;
    primary = secondary = nullptr;
}

void Player::setAxes(const Vector3& facing, const Vector3& upHint) {
    forward = normalize(facing);
    up = normalize(upHint);
    right = normalize(cross(forward, up));
}

void Player::update(float dt) {
    if (!alive)
        return;
    clock += dt;
    energy = std::min(energy + dt * energyRegen, kFullEnergy);
    shield = std::min(shield + dt * shieldRegen, kFullShield);
    if (!nearlyEqual(throttle, speed)) {
        if (speed < throttle)
            speed = std::min(speed + acceleration, throttle);
        else
            speed = std::max(speed - acceleration, throttle);
    }
    const Vector3 old = position;
    position += forward * (dt * speed) + push * dt;
    push = Vector3();
    if (const Object3d* other = firstOverlap())
        collideWith(*other, old);
}

Object3d* Player::firstOverlap() const {
    for (Object3d* other : gObjectList)
        if (other != this && other->volume && volume->intersects(other->volume))
            return other;
    return nullptr;
}

void Player::collideWith(const Object3d& other, const Vector3& old) {
    const Vector3 c = *other.volume->centre;
    shield -= kContactCost;
    if (shield < 0)
        die();
    markHit(c - position);
    if (length(old - c) >= length(position - c)) { // else the step carried the craft away
        position = old;
        // Pushed along the line from the obstacle; none when the craft sat on its centre (the
        // zero vector normalises to itself).
        push = normalize(old - c) * throttle;
        speed = -speed;
    }
    tellBounce(*this, other);
    if (!alive)
        tellDeath(*this, dynamic_cast<const Player*>(&other));
}

void Player::draw() {
    if (alive)
        Object3d::draw();
}

void Player::drawTransparent() {
    if (!visible)
        return;
    if (PlayerShield* effect = shieldVolume(); effect && gPainter)
        gPainter->drawShieldEffect(*effect, clock); // whatever the volume's show flag
}

void Player::onHit(Projectile* shot, const Vector3& point) {
    shield -= shot->damage;
    markHit(point - position);
}

void Player::die() {
    alive = false;
    // A wreck neither stops shots nor crafts: it leaves the world's list until Enter replaces it
    // (or, for a rival, until its burst), and nothing collides with it any more.
    gObjectList.remove(this);
}

PlayerShield* Player::shieldVolume() const {
    return dynamic_cast<PlayerShield*>(volume);
}

void Player::markHit(const Vector3& hitVec) {
    if (PlayerShield* effect = shieldVolume()) {
        effect->hitVec = hitVec;
        effect->hitTime = clock;
    }
}

void Player::turn(const Vector3& turningAxis, Vector3& first, Vector3& second, float angle) {
    const Vector3 axis = turningAxis; // the turning axis itself stays as it is
    first.rotate(angle, axis);
    first = normalize(first);
    second.rotate(angle, axis);
    second = normalize(second);
    Quaternion q;
    q.fromAxisAngle(axis, angle);
    orientation = multiplyQuaternions(q, orientation);
    for (Weapon* weapon : {primary, secondary})
        if (weapon) {
            weapon->mountA.rotate(angle, axis);
            weapon->mountB.rotate(angle, axis);
        }
}

void Player::yaw(float angle) {
    turn(up, right, forward, angle);
}
void Player::pitch(float angle) {
    turn(right, up, forward, angle);
}
void Player::roll(float angle) {
    turn(forward, right, up, angle);
}

void Player::fire(Weapon* weapon) {
    if (!weapon || !weapon->armed() || !alive) // a wreck's guns are dead too
        return;
    if (energy > weapon->energyCost) {
        energy -= weapon->energyCost;
        weapon->fire();
        tellFire(*this, *weapon);
    }
}

void Player::firePrimary() {
    fire(primary);
}
void Player::fireSecondary() {
    fire(secondary);
}

Weapon* Player::buildWeapon(int type) {
    Vector3 mountA, mountB; // a shape without mounts fires from the craft's centre
    gunMounts(geometry, mountA, mountB);
    return new Weapon(this, mountA, mountB, type);
}

void Player::createPrimary(int type) {
    delete primary;
    primary = buildWeapon(type);
}

void Player::createSecondary(int type) {
    delete secondary;
    secondary = buildWeapon(type);
}
