// SPDX-License-Identifier: MIT
// difficulty.cpp -- reads SKARVION_DIFFICULTY into the rivals' skill
#include "shell/difficulty.h"

#include "flight/PilotTraits.h"

#include <cstdio>
#include <cstdlib>

Skill requestedSkill(const char* text) {
    Skill skill = Skill::Normal;
    // parseSkill sees only non-empty text; an unset or empty variable gives Normal without a
    // message.
    if (!text || !*text || parseSkill(text, skill))
        return skill;
    std::fprintf(stderr, "%s=%s is not easy, normal or hard; the rivals fly at normal\n",
                 kDifficultyVariable, text);
    // Named outright, so nothing depends on what a failed parseSkill left in skill.
    return Skill::Normal;
}

void applyRequestedDifficulty() {
    gSelectedSkill = requestedSkill(std::getenv(kDifficultyVariable));
}
