// SPDX-License-Identifier: MIT
// respawnPrompt.h -- the line that offers a new craft after the player's died
#pragma once

// The prompt, centred in the window in the menu font, while awaiting a respawn; nothing
// otherwise. Restores the matrices and the depth test.
void drawRespawnPrompt();
