// SPDX-License-Identifier: MIT
// Rival.h -- a computer-flown craft: the flight model, collisions, shield and guns of every craft,
// steered by its pilot's decision of each step
#pragma once

#include "flight/PilotTraits.h"
#include "flight/Player.h"
#include "flight/RivalPilot.h"
#include "flight/TargetChoice.h"

class Rival final : public Player {
  public:
    PilotMemory pilot;              // what its pilot remembers between steps
    TargetMemory targeting;         // whom it fights and since when
    const Player* target = nullptr; // the craft it fights this step, or null; borrowed
    Skill skill = Skill::Normal;
    Personality personality = Personality::Steady;
    PilotTraits traits = pilotTraits(Skill::Normal, Personality::Steady);
    const Player* lastHitBy = nullptr; // the craft whose shot hit it last; only compared
    float lastHitClock = -1e9f;        // its clock then, seconds

    Rival(Geometry* geometry_, const Vector3& position_, const Vector3& facing);

    // Sets the skill and the personality and the traits they give.
    void setPilot(Skill skill_, Personality personality_);

    // What the pilot sees of its own craft this step; the target and rock are the caller's.
    PilotView selfView(float seconds) const;

    // Carries out the pilot's orders: the turns, the throttle, the firing. Nothing once dead.
    void fly(const PilotOrders& orders);

    void onHit(Projectile* shot, const Vector3& point) override; // dies below 0 shield
};
