// SPDX-License-Identifier: MIT
// frameState.h -- the GL state a frame starts and ends with, and its clear, on either draw path
#pragma once

// The GL-state contract of a frame. The game's frame (drawFrame, on either path) and the ceiling's
// (bench/ceiling.cpp, which draws the same picture the cheapest way it can) keep it alike, and
// the picture tests compare their pixels:
//   - Fixed state (setFixedGlState): depth test, lighting with GL_LIGHT0 at (0, 10, 0) in eye
//     space and GL_LIGHT1 at GL's defaults, colour material, texturing, and blending with
//     (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA). Every pass leaves these as it found them.
//   - Blending: on the fast path it is off from beginFrameState until the translucent pass turns
//     it on; the translucent pass and the overlays (HUD, menu) draw with it on, and the next frame
//     turns it off again. Nothing opaque depends on it.
//   - The second light: GL_LIGHT1 is black at GL's defaults and adds nothing; the fast path turns
//     it off for the frame (beginFrameState) and on again after it (endFrameState), so a light
//     someone gives colours is never dropped.
//   - The sky: on the fast path it is drawn after the opaque pass at the far depth
//     (glDepthRange(1, 1), GL_LEQUAL, view/skyBox.cpp), so it fills only what the rocks left and
//     the colour clear can be skipped; on the straightforward path it is drawn first.
//   - Culling: back faces are culled per model, only for a closed model on the fast path
//     (GlPainter::drawModel), and turned off again after it; the only other culling is the
//     spheres' inspection view's, which turns it off again too.
//   - The render scale (view/renderScale.h, below 1 only): from clearFrame to the end of the
//     translucent pass the scene framebuffer is bound, with the viewport and a scissor on its
//     smaller part; then it is scaled up into the framebuffer bound before, the window's viewport
//     comes back and the scissor goes off, so the crosshair, HUD and menu find the state above.
//     The ceiling draws at full scale only.

// Starts the frame's state. On the fast path (fastDrawing()) blending goes off until the
// translucent pass turns it on again, and the second light goes off when it would add nothing
// (its colours all black, as GL leaves them). Returns whether this frame takes the fast path.
bool beginFrameState();

// Clears depth to 1 and, unless the fast path's sky will cover every pixel, the colour to black.
// The menu, wireframe and a frame without a sky are always cleared.
void clearFrame(bool fast);

// Gives the next frame the fixed state back: the second light on again if it went off.
void endFrameState();
