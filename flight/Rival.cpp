// SPDX-License-Identifier: MIT
// Rival.cpp -- the rival's hull: orders in, the design's flight model out
#include "flight/Rival.h"

#include "flight/Projectile.h"
#include "flight/Weapon.h"

#include <algorithm>

namespace {
// Translates between hull and pilot: selfView copies the craft's state and guns into a PilotView,
// fly turns PilotOrders into Player calls, and onHit passes hits to the memory that the pilot's
// next decision reads.
PilotWeapon pilotWeapon(const Weapon* weapon) {
    PilotWeapon out;
    if (weapon && weapon->armed()) {
        out.armed = true;
        out.shotSpeed = weapon->shotSpeed;
        out.energyCost = weapon->energyCost;
        out.damage = weapon->damage;
    }
    return out;
}
constexpr float kMaxThrottle = 10;
} // namespace

Rival::Rival(Geometry* geometry_, const Vector3& position_, const Vector3& facing)
    : Player(geometry_, position_, facing) {}

// Change either value through here: assigning skill or personality directly leaves traits stale.
void Rival::setPilot(Skill skill_, Personality personality_) {
    skill = skill_;
    personality = personality_;
    traits = pilotTraits(skill, personality);
}

PilotView Rival::selfView(float seconds) const {
    PilotView view;
    view.seconds = seconds;
    view.position = position;
    view.forward = forward;
    view.up = up;
    view.right = right;
    view.shield = shield;
    view.energy = energy;
    view.primary = pilotWeapon(primary);
    view.secondary = pilotWeapon(secondary);
    return view;
}

void Rival::fly(const PilotOrders& orders) {
    if (!alive)
        return;
    if (orders.yaw != 0)
        yaw(orders.yaw);
    if (orders.pitch != 0)
        pitch(orders.pitch);
    // Set before the triggers, because the pilot's lead and reach assume this throttle: shotSpeed
    // 10 at throttle 4 counts as 50.
    throttle = std::max(-kMaxThrottle, std::min(kMaxThrottle, orders.throttle));
    if (orders.firePrimary)
        firePrimary();
    if (orders.fireSecondary)
        fireSecondary();
}

void Rival::onHit(Projectile* shot, const Vector3& point) {
    Player::onHit(shot, point);
    lastHitBy = shot->owner;
    lastHitClock = clock;
    // Does nothing while a reaction or evasion is under way, so repeated hits do not restart the
    // delay.
    pilotHit(pilot, traits, point);
    if (shield < 0)
        die();
}
