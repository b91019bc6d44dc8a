// SPDX-License-Identifier: MIT
// xConnection.h -- the platform layer's one Xlib connection, shared by its X services
#pragma once

struct _XDisplay; // Xlib's Display; only platform/ includes Xlib itself

// The connection to the display GLUT opens (its -display option, else $DISPLAY), opened on first
// use and kept for the whole run; null when no display can be opened. Owned by the platform.
_XDisplay* xConnection();
