// SPDX-License-Identifier: MIT
// lineOfFire.h -- whether a craft about to fire would send its shots through an ally: the rule
// that makes team mates hold fire. A pure function of the crafts' places and the hostility rule.
#pragma once

#include "scene/Vector3.h"

#include <vector>

class Player;

constexpr float kLineOfFireMargin = 0.6f; // world units beyond an ally's shield still kept clear

// True when a live craft other than shooter, that shooter may not target (mayTarget is false:
// an ally), has its shield (radius 0.6) within kLineOfFireMargin of the segment from the
// shooter's position along direction (unit length) for reach world units. A shot hits whatever
// it passes through first, so firing then could hit the ally. Crafts are borrowed; nulls are
// skipped.
bool allyInLineOfFire(const Player& shooter, const Vector3& direction, float reach,
                      const std::vector<const Player*>& crafts);
