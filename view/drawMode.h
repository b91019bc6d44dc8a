// SPDX-License-Identifier: MIT
// drawMode.h -- how the frame is drawn: the fast path or the straightforward one, and F1's
// wireframe, which the fast path must leave exactly as it was
#pragma once

// The fast path (the default) culls the back faces of closed meshes, draws the asteroid field
// from static buffers, leaves blending off outside the translucent pass and the HUD, skips the
// colour clear where the sky covers every pixel and draws the sky after the opaque pass at the
// far depth. The straightforward path draws every object through its own display list in the
// frame order as written; the picture is the same, which a test checks.
void setFastDrawing(bool fast);
// F1 (true) and F2 (false): the polygon mode of both faces, line or fill.
void setWireframe(bool wireframe);
bool wireframeOn();
// The fast path is on and the polygons are filled: wireframe always takes the straightforward
// path, so that it still shows every edge.
// Off too once a model or sky texture is translucent (assets/textureCache.h).
bool fastDrawing();
