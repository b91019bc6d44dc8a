// SPDX-License-Identifier: MIT
// input.h -- GLUT's window-system events turned into calls on the game
#pragma once

void onReshape(int width, int height);              // window pixels
void onKeyboard(unsigned char key, int x, int y);   // Escape quits; keys fly the craft
void onSpecialKey(int key, int x, int y);           // F1 wireframe, F2 fill, HOME volumes
void onMouse(int button, int state, int x, int y);  // menu clicks, or fire in flight
void onKeyboardUp(unsigned char key, int x, int y); // releases: hold-to-fire
void onSpecialKeyUp(int key, int x, int y);

// Releases what must be released and ends the process with the status given.
[[noreturn]] void quitGame(int status = 0);
// Ends the game as Escape does when its window has been destroyed from outside, with one line
// on standard error and status 1 (a window that is gone gets no more frames drawn, so no failed
// drawing would tell), or when SIGTERM, SIGINT or SIGHUP has come, with status 128 + the
// signal's number. The idle handler calls it every pass.
void quitIfAsked();
// GLUT's close handler (the window manager's close button): quits as Escape does, unless the
// game is already on its way out (freeglut closes its windows again as the process exits).
void onWindowClose();
// Sets onWindowClose as GLUT's close handler. Call once, after the window is made.
void handleWindowClose();
// Quits as Escape does when an Escape press already waits in the display's queue: a frame that
// takes seconds (a heavy model, a slow renderer) ends the game as soon as it is drawn. Not while
// the Join screen is open: Escape there goes back to the menu.
void quitIfEscapeWaiting();
