// SPDX-License-Identifier: MIT
// respawn.h -- the way on after the player's craft dies: Enter flies a new one
#pragma once

constexpr unsigned char kEnterKey = 13; // GLUT's code for Return and the keypad's Enter
constexpr const char* kRespawnPrompt = "Craft destroyed - press Enter to fly again, Escape to quit";

// In flight with the player's craft dead: the prompt shows and Enter respawns.
bool awaitingRespawn();

// Takes key in flight: Enter while awaiting a respawn retires the dead craft (out of the
// world, freed once its shots are spent) and starts the flight again with the same choices: a
// new craft at a new random spot (with rivals, one away from them: placeAwayFromRivals), a full
// shield and energy, the camera on it. Returns true when it did.
bool respawnOnKey(unsigned char key);

class GLFont;
extern GLFont* gPromptFont; // owned; "Arial Bold", 30 pixels; made by initRespawnPrompt

// Makes the prompt's font. Needs a current GL context; once, after the window exists.
void initRespawnPrompt();

// The prompt, centred in the window on a translucent dark band across it, in the prompt's font
// (the menu font before initRespawnPrompt), while awaiting a respawn; nothing otherwise.
// Restores the matrices, the depth test and the enables, colour and blending it changes.
void drawRespawnPrompt();
