// SPDX-License-Identifier: MIT
// respawnPrompt.h -- the line that offers a new craft after the player's died
#pragma once

class GLFont;
extern GLFont* gPromptFont; // owned; made by initRespawnPrompt

constexpr const char* kPromptFontFace = "Arial Bold"; // the prompt's font
constexpr int kPromptFontHeight = 30;                 // pixels: larger than the menu's 18

// Makes the prompt's font. Needs a current GL context; once, after the window exists.
void initRespawnPrompt();

// The same at the prompt's first draw, unless initRespawnPrompt came first: the menu never
// shows the prompt, so the set-up need not record its lists.
void initRespawnPromptWhenNeeded();

// The prompt, centred in the window on a translucent dark band across it, in the prompt's font
// (the menu font before initRespawnPrompt), while awaiting a respawn; nothing otherwise.
// Restores the matrices, the depth test and the enables, colour and blending it changes.
void drawRespawnPrompt();
