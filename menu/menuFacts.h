// SPDX-License-Identifier: MIT
// menuFacts.h -- the line of facts under the columns: what the chosen ship and weapons do
#pragma once

#include <string>

class Spacecraft;

constexpr float kFactsFrameSeconds = 1.0f / 60; // a shot's reach is told at 60 frames a second

// "Attack Ship: shield 100, top speed 100, guns 0.89 apart": the shield and top speed every
// craft has (as the HUD shows them), the gap between the ship's gun mounts (world units) from
// the catalogue. ship null: the name alone.
std::string shipFacts(const char* name, const Spacecraft* ship);

// "Primary Plasma: damage 10 a shot, shot speed 2, reach 3.3, energy 10 a firing" from the weapon
// table. The reach is the distance a shot flies in its 100 steps at 60 frames a second from a
// craft at rest (world units).
std::string weaponFactsLine(const char* column, const char* name, int type);
