// SPDX-License-Identifier: MIT
// scriptedFlight.cpp -- the benchmarks' window and fixed flight
#include "bench/scriptedFlight.h"

#include "flight/LocalPlayer.h"
#include "menu/MenuItem.h"
#include "platform/gl.h"
#include "shell/frameLoop.h"
#include "shell/glSetup.h"
#include "shell/globals.h"

#include <cstdlib>

namespace {

constexpr float kStep = 1.0f / 60;    // seconds of flight a frame
constexpr int kFireEvery = 3;         // frames: twenty pairs of shots a second
constexpr float kTurn = 0.0025f;      // mouse-look input a frame: about 1.5 radians in 600 frames
constexpr float kClimb = 0.0012f;     // and a slower pitch
const char* const kSeed = "20261221"; // SKARVION_SEED unless the caller set one

bool exposed = false;
void onBenchDisplay() {
    exposed = true;
}

} // namespace

void openBenchWindow(const char* title) {
    setenv("SKARVION_SEED", kSeed, 0);
    openGameWindow(title);
    glutDisplayFunc(onBenchDisplay);
    for (int pass = 0; pass < 2000 && !exposed; ++pass)
        glutMainLoopEvent();
}

void startScriptedFlight() {
    if (gOkItem)
        gOkItem->click(gOkItem->left, gOkItem->bottom);
    for (int i = 0; i < 5; ++i)
        gLocalPlayer->onKey('w');
}

void scriptStep(int frame, bool turning) {
    gNowMs += kStep * 1000; // the HUD's clock
    updateWorld(kStep);
    if (frame % kFireEvery == 0) {
        gLocalPlayer->firePrimary();
        gLocalPlayer->fireSecondary();
    }
    if (turning && gLocalPlayer->alive)
        gLocalPlayer->mouseLook(kTurn, kClimb);
}
