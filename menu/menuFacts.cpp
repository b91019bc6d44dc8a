// SPDX-License-Identifier: MIT
// menuFacts.cpp -- the facts of a ship and of a weapon as one line of text each
#include "menu/menuFacts.h"

#include "assets/Spacecraft.h"
#include "flight/Weapon.h"
#include "scene/Vector3.h"

#include <cstdio>

namespace {
constexpr float kFullShield = 100;   // every craft's shield when new (Player)
constexpr float kTopThrottle = 10;   // the throttle's top: the speed every craft closes in on
constexpr float kHudSpeedScale = 10; // the HUD shows speed x 10
constexpr int kShotSteps = 100;      // a shot's life in steps
} // namespace

std::string shipFacts(const char* name, const Spacecraft* ship) {
    char line[160];
    if (!ship)
        return name;
    const float gunGap = length(ship->mountB - ship->mountA);
    std::snprintf(line, sizeof line, "%s: shield %.0f, top speed %.0f, guns %.2f apart", name,
                  double(kFullShield), double(kTopThrottle * kHudSpeedScale), double(gunGap));
    return line;
}

std::string weaponFactsLine(const char* column, const char* name, int type) {
    const WeaponFacts facts = weaponFacts(type);
    const float reach = facts.shotSpeed * kShotSteps * kFactsFrameSeconds;
    char line[160];
    std::snprintf(line, sizeof line,
                  "%s %s: damage %.0f a shot, shot speed %.0f, reach %.1f, energy %.0f a firing",
                  column, name, double(facts.damage), double(facts.shotSpeed), double(reach),
                  double(facts.energyCost));
    return line;
}
