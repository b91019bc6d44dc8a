// SPDX-License-Identifier: MIT
// Weapon.h -- a craft's gun: one of five shot types, fired as a pair from the two gun mounts
#pragma once

#include "scene/Vector3.h"

#include <cstdint>

class Player;

// One row of the weapon table, for what the menu tells of a weapon.
struct WeaponFacts {
    float shotSpeed;  // world units per second at throttle 0
    float damage;     // shield points a shot takes
    float energyCost; // energy a firing (two shots) costs
};
WeaponFacts weaponFacts(int type); // type 0 to 4; all zero for another type

class Weapon {
  public:
    static constexpr int kTypeCount = 5; // types 0 to 4: Plasma, Energy, Blue, Lightning, Cool

    Player* owner;            // the craft carrying the gun; not owned
    Vector3 mountA;           // first muzzle: offset from the owner's position, world axes; turned
    Vector3 mountB;           // second muzzle       with the craft by its turns
    float damage = 0;         // shield points each shot takes from a craft it hits
    float shotSpeed = 0;      // world units per second at throttle 0
    float shotSize = 0;       // half the edge of a shot's square, world units
    uint32_t shotTexture = 0; // drawn on the shots; 0 (plain white) when the image is missing
    int type = -1;            // 0 to 4; any other value fires nothing
    float energyCost = 0;     // energy the owner pays per firing, both shots together

    Weapon(Player* owner_, const Vector3& mountA_, const Vector3& mountB_, int type_);

    // Takes the shot parameters and texture of type from the weapon table. A type outside 0 to
    // 4 is stored alone, and the weapon then fires nothing.
    void setType(int type_);
    bool armed() const; // the type is one of the table's

    // Launches two shots into gProjectiles, from mountA then mountB, along the owner's forward
    // at (|throttle| + 1) x shotSpeed. The owner has paid already. Unarmed: nothing.
    void fire();
};
