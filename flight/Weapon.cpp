// SPDX-License-Identifier: MIT
// Weapon.cpp -- the weapon table and the launch of a pair of shots
#include "flight/Weapon.h"

#include "assets/textureCache.h"
#include "flight/Player.h"
#include "flight/Projectile.h"
#include "flight/projectileList.h"

#include <cmath>

namespace {
struct ShotType {
    const char* image; // shot sprite
    float shotSpeed, shotSize, damage, energyCost;
};

// The faster the shot, the weaker: speed + damage is 12 for every type, and damage is the cost.
const ShotType kShotTypes[Weapon::kTypeCount] = {
    {"Images/plasma_ball.tga", 2, 0.2f, 10, 10},  // Plasma
    {"Images/energy_ball.tga", 10, 0.1f, 2, 2},   // Energy
    {"Images/blue_ball.tga", 8, 0.1f, 4, 4},      // Blue
    {"Images/lightning_ball.tga", 6, 0.2f, 6, 6}, // Lightning
    {"Images/cool_ball.tga", 4, 0.2f, 8, 8},      // Cool
};
} // namespace

WeaponFacts weaponFacts(int type) {
    if (type < 0 || type >= Weapon::kTypeCount)
        return {0, 0, 0};
    const ShotType& row = kShotTypes[type];
    return {row.shotSpeed, row.damage, row.energyCost};
}

Weapon::Weapon(Player* owner_, const Vector3& mountA_, const Vector3& mountB_, int type_)
    : owner(owner_), mountA(mountA_), mountB(mountB_) {
    setType(type_);
}

bool Weapon::armed() const {
    return type >= 0 && type < kTypeCount;
}

void Weapon::setType(int type_) {
    type = type_;
    if (!armed())
        return;
    const ShotType& row = kShotTypes[type];
    shotSpeed = row.shotSpeed;
    shotSize = row.shotSize;
    damage = row.damage;
    energyCost = row.energyCost;
    shotTexture = getTexture(row.image); // loaded on first use, shared after
}

void Weapon::fire() {
    if (!armed())
        return;
    for (const Vector3* mount : {&mountA, &mountB}) {
        auto* shot = new Projectile(shotTexture, owner->position + *mount, shotSize, owner);
        shot->damage = damage;
        const float k = std::fabs(owner->throttle) + 1;
        shot->velocity = owner->forward * k * shotSpeed;
        addProjectile(shot);
    }
}
