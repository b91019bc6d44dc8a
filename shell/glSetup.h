// SPDX-License-Identifier: MIT
// glSetup.h -- the GL state set once at start-up and never changed globally afterwards
#pragma once

// Depth test, light 0 fixed in eye space 10 units above the viewer, colour material, smooth
// shading, texturing and alpha blending. Needs a current GL context with the identity model-view.
void setFixedGlState();

// Opens the full-screen double-buffered window with a depth buffer, titled title, sets the
// projection for the display's size and the fixed GL state. Needs glutInit first.
void openGameWindow(const char* title);
