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

// True when an Escape key press waits in the event queue of the display the current GL context
// draws to (GLUT's connection), read from the socket without blocking. The queue is left as it
// is. False with no current context.
bool escapeKeyWaiting();
