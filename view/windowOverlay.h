// SPDX-License-Identifier: MIT
// windowOverlay.h -- drawing in window pixels over the frame: the menu, the prompt after death
#pragma once

// Turns the depth test off and sets both matrices to one unit a pixel, origin at the window's
// bottom left (gScreenWidth x gScreenHeight), saving the ones there were.
void beginWindowOverlay();

// Puts back both matrices, leaves GL_MODELVIEW current and turns the depth test on.
void endWindowOverlay();

// beginWindowOverlay for a screen over the frame (the settings, the Join screen): untextured,
// unlit, the whole window covered in black at opacity so that the scene stays faintly behind.
void beginDimmedOverlay(float opacity);

// A filled rectangle in the current colour, in the overlay's pixels.
void fillRectangle(int left, int top, int right, int bottom);

// Inside the overlay: a translucent black band across the whole window, from below pixels under
// the baseline to above pixels over it, so that a line of text over it reads over any scene.
// Leaves blending on and the colour changed: call it inside the caller's glPushAttrib.
void drawBand(int baseline, int below, int above, float opacity);
