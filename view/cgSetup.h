// SPDX-License-Identifier: MIT
// cgSetup.h -- the game's shader context and profile: made at world set-up, released at Escape
#pragma once

// Creates gCgContext and picks gCgProfile, the GLSL version of the current GL context. On failure
// writes "Failed To Create Cg Context" or "Invalid profile type" to standard error and returns
// false; every shader made afterwards is then invalid and no shield is drawn. Call it once, with
// the window's GL context current.
bool initCg();

// Destroys gCgContext and every program made in it; gCgContext is null afterwards.
void shutdownCg();
