// SPDX-License-Identifier: MIT
// respawnPrompt.h -- the line that offers a new craft after the player's died
#pragma once

class GLFont;
extern GLFont* gPromptFont; // owned; "Arial Bold", 30 pixels; made by initRespawnPrompt

// Makes the prompt's font. Needs a current GL context; once, after the window exists.
void initRespawnPrompt();

// The prompt, centred in the window on a translucent dark band across it, in the prompt's font
// (the menu font before initRespawnPrompt), while awaiting a respawn; nothing otherwise.
// Restores the matrices, the depth test and the enables, colour and blending it changes.
void drawRespawnPrompt();
