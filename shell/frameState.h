// SPDX-License-Identifier: MIT
// frameState.h -- the GL state a frame starts and ends with, and its clear, on either draw path
#pragma once

// Starts the frame's state. On the fast path (fastDrawing()) blending goes off until the
// translucent pass turns it on again, and the second light goes off when it would add nothing
// (its colours all black, as GL leaves them). Returns whether this frame takes the fast path.
bool beginFrameState();

// Clears depth to 1 and, unless the fast path's sky will cover every pixel, the colour to black.
// The menu, wireframe and a frame without a sky are always cleared.
void clearFrame(bool fast);

// Gives the next frame the fixed state back: the second light on again if it went off.
void endFrameState();
