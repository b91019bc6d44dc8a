// SPDX-License-Identifier: MIT
// PilotTraits.h -- how a rival flies: its skill (reaction, aim, how eagerly it presses in) and
// its personality (when it breaks, retreats and comes back), as numbers its pilot reads
#pragma once

#include "flight/Skill.h"

enum class Personality { Steady, Reckless, Cautious };
constexpr int kPersonalityCount = 3;

struct PilotTraits {
    // Skill.
    float turnRate;        // radians per second, yaw and pitch each
    float reactionSeconds; // from seeing a change (a hit, a turn of the target) to acting on it
    float aimError;        // radians of aim error at the least
    float aimErrorPerUnit; // radians more per world unit of distance to the target
    float aimErrorPerTurn; // radians more per radian a second the target crosses the sight
    float chaseThrottle;   // throttle while closing in
    float firingDistance;  // world units it presses in to
    float fireInterval;    // seconds between two firings
    float fireCone;        // radians off the nose the aim point may lie when it fires
    // Personality.
    float retreatShield; // below this shield it turns away to recover
    float recoverShield; // and comes back once the shield is up to this again
    float breakChance;   // of a hit or a craft in its tail: a hard break (else a jink), 0 to 1
    float evadeSeconds;  // how long a break or a jink lasts
};

// The traits of a pilot of skill and personality. Never fails.
PilotTraits pilotTraits(Skill skill, Personality personality);

const char* skillName(Skill skill);                   // "easy", "normal", "hard"
const char* personalityName(Personality personality); // "steady", "reckless", "cautious"

// The skill a SKARVION_DIFFICULTY text names ("easy", "normal", "hard"); false for any other.
bool parseSkill(const char* text, Skill& skill);
