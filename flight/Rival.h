// SPDX-License-Identifier: MIT
// Rival.h -- a computer-flown craft: the flight model, collisions, shield and guns of every craft,
// steered by its pilot's decision of each step
#pragma once

#include "flight/Player.h"
#include "flight/RivalPilot.h"

class Rival final : public Player {
  public:
    PilotMemory pilot; // what its pilot remembers between steps

    Rival(Geometry* geometry_, const Vector3& position_, const Vector3& facing);

    // What the pilot sees of its own craft this step; the target and rock are the caller's.
    PilotView selfView(float seconds) const;

    // Carries out the pilot's orders: the turns, the throttle, the firing. Nothing once dead.
    void fly(const PilotOrders& orders);

    void onHit(Projectile* shot, const Vector3& point) override; // dies below 0 shield
};
