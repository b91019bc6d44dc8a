// SPDX-License-Identifier: MIT
// Skill.h -- how well the computer-flown rivals fly and shoot: the player's choice for a flight
#pragma once

enum class Skill { Easy, Normal, Hard };

// The rivals' skill for the next flight: Normal until the menu or SKARVION_DIFFICULTY chooses.
extern Skill gSelectedSkill;
