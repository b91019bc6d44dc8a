// SPDX-License-Identifier: MIT
// PilotTraits.cpp -- the table of skills and personalities
#include "flight/PilotTraits.h"

#include <cstring>
#include <initializer_list>

namespace {

// The mouse look turns at most half the window over ten window sizes a step: 0.05 radians, 3
// radians a second at 60 frames. A Normal rival turns a little slower than a player can.
PilotTraits skillTraits(Skill skill) {
    switch (skill) {
    case Skill::Easy:
        return {1.8f, 0.7f, 0.032f, 0.0010f, 0.5f, 7, 26, 0.7f, 0.035f, 0, 0, 0, 0};
    case Skill::Hard:
        return {2.8f, 0.25f, 0.032f, 0.0006f, 0.2f, 9, 20, 0.3f, 0.03f, 0, 0, 0, 0};
    case Skill::Normal:
        break;
    }
    return {2.4f, 0.4f, 0.025f, 0.0007f, 0.3f, 8.5f, 22, 0.4f, 0.03f, 0, 0, 0, 0};
}

} // namespace

PilotTraits pilotTraits(Skill skill, Personality personality) {
    PilotTraits t = skillTraits(skill);
    switch (personality) {
    case Personality::Reckless: // presses closer, fires looser, hardly ever breaks
        t.chaseThrottle += 1;
        t.firingDistance *= 0.8f;
        t.fireCone *= 1.4f;
        t.retreatShield = 10, t.recoverShield = 35, t.breakChance = 0.25f, t.evadeSeconds = 0.7f;
        break;
    case Personality::Cautious: // keeps its distance, breaks early and long
        t.chaseThrottle -= 0.5f;
        t.firingDistance *= 1.25f;
        t.retreatShield = 40, t.recoverShield = 70, t.breakChance = 0.8f, t.evadeSeconds = 1.6f;
        break;
    case Personality::Steady:
        t.retreatShield = 25, t.recoverShield = 50, t.breakChance = 0.5f, t.evadeSeconds = 1.1f;
        break;
    }
    return t;
}

const char* skillName(Skill skill) {
    switch (skill) {
    case Skill::Easy:
        return "easy";
    case Skill::Hard:
        return "hard";
    case Skill::Normal:
        break;
    }
    return "normal";
}

const char* personalityName(Personality personality) {
    switch (personality) {
    case Personality::Reckless:
        return "reckless";
    case Personality::Cautious:
        return "cautious";
    case Personality::Steady:
        break;
    }
    return "steady";
}

bool parseSkill(const char* text, Skill& skill) {
    if (!text)
        return false;
    for (Skill s : {Skill::Easy, Skill::Normal, Skill::Hard})
        if (std::strcmp(text, skillName(s)) == 0) {
            skill = s;
            return true;
        }
    return false;
}
