// SPDX-License-Identifier: MIT
// GlutWindow.h -- a freeglut window on the suite's X server, for tests that need GLUT
#pragma once

// Initialises GLUT once per process and makes a double-buffered window of width x height with a
// depth buffer current (reusing it when the size matches). Returns false, after adding a test
// failure, when there is no X display. Draw, then read the back buffer with readPixel.
bool useGlutWindow(int width = 64, int height = 64);
