// SPDX-License-Identifier: MIT
// renderScale.h -- the 3D scene drawn into a smaller framebuffer and scaled up to the window
#pragma once

#include "view/renderScaleControl.h"

// Reads SKARVION_RENDER_SCALE once (an invalid value is named on standard error, once, and full
// scale used); unset, the settings' render scale (gSettings) is used. period: the frame cap's
// seconds a frame, which the automatic mode holds (0 or less: no cap, and the automatic mode
// holds 60 frames a second). Until it runs, or with scale 1, the scene is drawn straight into
// the window as it always was.
void initRenderScale(double period);

// The settings' render scale (gSettings.renderScale, renderScaleAuto) from the next frame on,
// the automatic mode starting again at 1; nothing while SKARVION_RENDER_SCALE is set, which
// holds for the whole run. Needs nothing of GL.
void applyRenderScaleSetting();

// Sets the scale (0.5 to 1, to the nearest step) and whether it moves by itself; for tests and
// the benchmarks. Needs nothing of GL.
void setRenderScale(float scale, bool automatic);

float renderScale(); // the scale the next frame's scene is drawn at, 0.5 to 1

// Below scale 1: binds the scene framebuffer (made on first use, as large as the window, and
// only its lower left scale x scale part drawn) and sets the viewport to that part. Returns
// false, and changes nothing, at scale 1 or where GL offers no framebuffer objects. Needs the
// window's GL context current; the projection is left as it is (the same aspect).
bool beginScaledScene();

// After beginScaledScene returned true: scales the drawn part up over the whole framebuffer
// that was bound before (linear filtering, colour only), binds that one again and restores the
// window's viewport; what is drawn after it (crosshair, HUD, texts, menu) is at full resolution.
void endScaledScene();

// One frame's drawing time in seconds (the swap included), for the automatic mode, which also
// takes the time since the previous call as the frame's interval; nothing otherwise.
void noteFrameSeconds(double seconds);
