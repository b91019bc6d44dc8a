// SPDX-License-Identifier: MIT
// worldSetup.h -- building the world once at start-up, and the start of the flight
#pragma once

#include <cstdint>

// Seeds the random draws (gameSeed), loads the ships, creates the shader context, the preview
// craft, the asteroid field, the camera, the sky, the HUD and the menu, and stamps the start time.
// Ends the process with status 255 when the ship catalogue is missing or empty.
void initGame();

// The asteroid field as initGame would have built it had the game's seed been seed: its rocks
// and models replaced, behind the world list's other objects as at start-up. Nothing when the
// field is that seed's already. For the menu only: nothing else may hold a rock then (no
// rivals, shots or wrecks). Needs the GL context.
void rebuildAsteroidField(uint32_t seed);
uint32_t asteroidFieldSeed(); // the seed the field was built for

// Replaces the preview craft and its camera by the chosen ship, tinted and armed, at a random
// spot of the start slab (x -60 to -50, y and z -50 to 50). Called by OK, and again by Enter
// after a death (shell/respawn), which has taken the dead craft out of gLocalPlayer first.
void startFlight();

// A match's way back to the menu: the preview craft (ship 0, red, unarmed, at (-60, 0, 0)) and
// its camera in place of the player's craft, and the clocks stamped as at start-up. The caller
// has cleared the shots, the rivals and the wrecks.
void placePreviewCraft();

// Stamps the start time and the last step's time with the tick now (the HUD clock counts from
// it; the next step measures from it).
void stampStartTime();

// Stamps only the last step's time: the next step does not count the time the world stood.
void resumeClockNow();
