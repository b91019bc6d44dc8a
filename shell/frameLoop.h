// SPDX-License-Identifier: MIT
// frameLoop.h -- the idle and display handlers: step the world, draw the frame
#pragma once

#include "match/worldStep.h" // updateWorld: the step this loop runs once per idle pass

#include <cstdint>

void onIdle();         // in flight: steps the world by the time since the last step, mouse look
void onDisplay();      // draws one frame and swaps the buffers
void drawFrame();      // the frame onDisplay draws, without the swap (tests and benchmarks call it)
void drawOpaquePass(); // cull and draw every world object
void drawTransparentPass(); // depth writes off: translucent parts, then the shots

// The crosshair is drawn this frame: a craft in flight, neither the respawn prompt nor a
// results panel (the game's or a server's match) over the view.
bool crosshairShown();

// Seconds from the previous step's tick to now, capped at 10. The ticks are subtracted as 32-bit
// counts, so the step stays right across the counter's wrap.
float simulationStep(uint32_t nowTick, uint32_t lastTick);

// Seconds of the frame from lastTick to nowTick plus one millisecond, never 0.
float frameSeconds(uint32_t nowTick, uint32_t lastTick);

struct TurnInput {
    float horizontal; // positive turns left (cursor left of centre)
    float vertical;   // positive turns up (cursor above centre)
};

// Mouse look from the cursor's offset from the centre (screen pixels, y down) over ten times the
// window size: +-0.05 at the display's edges.
TurnInput mouseLookInput(int cursorX, int cursorY, int centreX, int centreY, int width, int height);
