// SPDX-License-Identifier: MIT
// input.h -- GLUT's window-system events turned into calls on the game
#pragma once

void onReshape(int width, int height);              // window pixels
void onKeyboard(unsigned char key, int x, int y);   // Escape quits; keys fly the craft
void onSpecialKey(int key, int x, int y);           // F1 wireframe, F2 fill, HOME volumes
void onMouse(int button, int state, int x, int y);  // menu clicks, or fire in flight
void onKeyboardUp(unsigned char key, int x, int y); // releases: hold-to-fire
void onSpecialKeyUp(int key, int x, int y);

// Releases what must be released and ends the process with status 0.
[[noreturn]] void quitGame();
// Quits as Escape does when an Escape press already waits in the display's queue: a frame that
// takes seconds (a heavy model, a slow renderer) ends the game as soon as it is drawn.
void quitIfEscapeWaiting();
