// SPDX-License-Identifier: MIT
// displayFaults.h -- the end of the game when its window or X display goes away, and a look for
// Escape in the display's queue while frames are slow
#pragma once

#include <string>

// Installs the process-wide Xlib handlers, which serve every connection (GLUT's, the screen
// layer's): an X error (the window destroyed from outside: BadDrawable, BadWindow, ...) or a lost
// connection to the X server ends the process with one line on standard error (below) and
// status 1, never Xlib's dump of the failed request. Call once, before the window opens.
void watchDisplayFaults();

// The line for an X error, given Xlib's text for it ("BadDrawable (invalid Pixmap or Window
// parameter)"), and for a lost connection to the named display.
std::string lostWindowLine(const char* errorText);
std::string lostDisplayLine(const char* displayName);
std::string destroyedWindowLine(); // the game's window destroyed from outside

// Watches the game's window (GLUT's, the current GLX drawable) from the platform's own
// connection. freeglut ignores the DestroyNotify of a window destroyed from outside, and the
// unmap that comes first stops its drawing, so no failed request need ever come and raise an
// X error: the game would run on with no window. Call once, when the window exists; a second call
// watches the window current then in place of the first.
void watchGameWindow();

// True once the watched window has been destroyed; reads the platform connection's queue
// without blocking (false when nothing is watched). From its first true on, the game has said
// why it ends: an X error or a lost connection then ends the process with status 1 and no
// further line.
bool gameWindowDestroyed();

// True when an Escape key press waits in the event queue of the display the current GL context
// draws to (GLUT's connection), read from the socket without blocking. The queue is left as it
// is. False with no current context.
bool escapeKeyWaiting();
