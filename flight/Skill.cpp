// SPDX-License-Identifier: MIT
// Skill.cpp -- the rivals' skill chosen for the next flight
#include "flight/Skill.h"

Skill gSelectedSkill = Skill::Normal;
