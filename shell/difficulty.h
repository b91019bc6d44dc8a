// SPDX-License-Identifier: MIT
// difficulty.h -- SKARVION_DIFFICULTY: the rivals' skill chosen before the game starts
#pragma once

#include "flight/Skill.h"

constexpr const char* kDifficultyVariable = "SKARVION_DIFFICULTY"; // easy, normal or hard

// The skill text asks for: unset or empty gives Normal; "easy", "normal" or "hard" that skill;
// any other value one line on standard error naming it, and Normal.
Skill requestedSkill(const char* text);

// Sets gSelectedSkill from SKARVION_DIFFICULTY. Once, at start-up.
void applyRequestedDifficulty();
