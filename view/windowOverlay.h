// SPDX-License-Identifier: MIT
// windowOverlay.h -- drawing in window pixels over the frame: the menu, the prompt after death
#pragma once

// Turns the depth test off and sets both matrices to one unit a pixel, origin at the window's
// bottom left (gScreenWidth x gScreenHeight), saving the ones there were.
void beginWindowOverlay();

// Puts back both matrices, leaves GL_MODELVIEW current and turns the depth test on.
void endWindowOverlay();
