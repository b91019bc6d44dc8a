// SPDX-License-Identifier: MIT
// wrecks.h -- dead crafts taken out of the world, freed once no shot in flight names them
#pragma once

class Player;

// Takes craft (owned from now on) out of gObjectList at once: nothing collides with it, no shot
// hits it, nothing draws it. Shots it fired keep their owner pointer, which stays valid (and
// names it to the listeners) until the last of them is spent; freeSpentWrecks frees it then.
void retireCraft(Player* craft);

// Frees every retired craft that no shot in gProjectiles names as its owner. Once a step.
void freeSpentWrecks();

// Frees every retired craft now, whatever the shots (tests; the shots must be gone first).
void freeAllWrecks();

int wreckCount(); // retired crafts not yet freed
