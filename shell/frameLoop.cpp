// SPDX-License-Identifier: MIT
// frameLoop.cpp -- control flow of each simulation step and each frame
#include "shell/frameLoop.h"
#include "online/onlineGame.h"
#include "view/serverLine.h"

#include "flight/LocalPlayer.h"
#include "flight/projectileList.h"
#include "shell/matchFlow.h"
#include "match/matchPlay.h"
#include "match/standings.h"
#include "menu/preflightMenu.h"
#include "platform/clock.h"
#include "platform/gl.h"
#include "platform/screen.h"
#include "scene/Object3d.h"
#include "view/drawMode.h"
#include "view/Camera.h"
#include "view/Frustum.h"
#include "view/asteroidBatch.h"
#include "view/combatHud.h"
#include "view/hud.h"
#include "view/renderScale.h"
#include "view/respawnPrompt.h"
#include "match/respawn.h"
#include "view/resultsScreen.h"
#include "view/skyBox.h"
#include "shell/frameLog.h"
#include "shell/framePacing.h"
#include "shell/frameState.h"
#include "shell/gameSound.h"
#include "shell/globals.h"
#include "shell/input.h"
#include "shell/pause.h"
#include "shell/playerInput.h"
#include "shell/joinScreen.h"
#include "shell/settingsScreen.h"
#include "shell/warmUpQueue.h"
#include "shell/windowMode.h"
#include "settings/Settings.h"

#include <chrono>

namespace {
constexpr float kMaxStepSeconds = 10;

// This frame's turn from the cursor's offset and the stick, as the settings scale and invert it.
TurnInput frameLook() {
    const ScreenPoint cursor = cursorPosition();
    const ScreenPoint centre = mouseLookCentre();
    const TurnInput mouse =
        mouseLookInput(cursor.x, cursor.y, centre.x, centre.y, gScreenWidth, gScreenHeight);
    const StickTurn stick = stickTurn();
    const float sensitivity = gSettings.mouseSensitivity;
    const float vertical = sensitiveTurn(mouse.vertical, sensitivity);
    return {sensitiveTurn(mouse.horizontal, sensitivity) + stick.horizontal,
            (gSettings.invertPitch ? -vertical : vertical) + stick.vertical};
}
} // namespace

float simulationStep(uint32_t nowTick, uint32_t lastTick) {
    const float step = float(uint32_t(nowTick - lastTick)) * 0.001f;
    return step < kMaxStepSeconds ? step : kMaxStepSeconds;
}

float frameSeconds(uint32_t nowTick, uint32_t lastTick) {
    return float(uint32_t(nowTick - lastTick) + 1u) * 0.001f;
}

TurnInput mouseLookInput(int cursorX, int cursorY, int centreX, int centreY, int width,
                         int height) {
    if (width <= 0 || height <= 0)
        return {0, 0}; // a window of no size gives no turn, not an infinite one
    return {-float(cursorX - centreX) / (float(width) * 10),
            -float(cursorY - centreY) / (float(height) * 10)};
}

void onIdle() {
    // In the menu, in the slack before the next beat: one thing the set-up left.
    if (gInMenu)
        runWarmUpJob();
    paceToNextFrame(); // before the input is read and the world stepped, not between step and draw
    quitIfAsked();     // the window destroyed from outside, an end signal
    pollPlayerInput(tickCount());   // controllers, the window's focus, the pointer
    serviceOnline(!gInMenu);        // only with --connect: the server's news
    serviceJoinScreen(tickCount()); // only while open: the servers' list, a join under way
    // Paused or in the settings, no time passes for the simulation: the step after is measured
    // from a clock moved on by the pause (resumeGame).
    if (gInMenu || gamePaused() || settingsScreenOpen() || matchOver()) { // or the results
        glutPostRedisplay();
        return;
    }
    const uint32_t tick = tickCount();
    gNowMs = float(tick);
    stickStrafe(); // the right stick, before the step that moves the craft
    const bool online = onlineGame();
    if (online) { // the look turns each fixed step alike, whatever the frame rate
        const TurnInput look = frameLook();
        holdOnlineLook(look.horizontal, look.vertical);
        stepOnline(simulationStep(tick, gLastUpdateTick)); // fixed steps, the controls sent
    } else {
        updateWorld(simulationStep(tick, gLastUpdateTick));
    }
    gLastUpdateMs = gNowMs;
    gLastUpdateTick = tick;
    fireHeldWeapons();                                    // only with hold-to-fire on
    if (!online && gLocalPlayer && gLocalPlayer->alive) { // alone: the turn of a frame
        const TurnInput look = frameLook();
        gLocalPlayer->mouseLook(look.horizontal, look.vertical);
    }
    glutPostRedisplay();
}

bool crosshairShown() {
    // The respawn prompt or a results panel (the game's or the server's) takes the aim's place.
    return gLocalPlayer && !awaitingRespawn() && !matchOver() && !onlineMatchOver();
}

void drawOpaquePass() {
    // On the fast path the field's rocks are gathered and drawn together, each gathering before
    // the next object that draws itself: the same order as drawing one by one.
    const bool fast = fastDrawing();
    for (Object3d* object : gObjectList) {
        object->cull(gFrustum);
        if (fast && object->batchSlot >= 0) {
            gAsteroidBatch.mark(*object);
            continue;
        }
        if (fast)
            gAsteroidBatch.drawMarked();
        object->draw();
    }
    if (fast)
        gAsteroidBatch.drawMarked();
    glBindTexture(GL_TEXTURE_2D, 0);
}

void drawTransparentPass() {
    glEnable(GL_BLEND); // the fast path leaves it off until here
    glDepthMask(GL_FALSE);
    for (Object3d* object : gObjectList)
        object->drawTransparent();
    drawProjectiles();
    drawShownShots(); // only with --connect: the other crafts' shots
    glDepthMask(GL_TRUE);
}

void drawFrame() {
    gFrameSeconds = frameSeconds(tickCount(), gLastTick);
    gLastTick = tickCount();

    const bool fast = beginFrameState();
    const bool scaled = beginScaledScene(); // only with SKARVION_RENDER_SCALE below 1
    clearFrame(fast);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (gCamera)
        gCamera->apply();
    gFrustum.extract();
    logFrame(); // only with SKARVION_FRAME_LOG set: the frame's timing and this view
    if (!fast)
        drawSkyBox();
    drawOpaquePass();
    if (fast)
        drawSkyBoxBehind(); // the same picture, without texturing what the rocks cover
    drawTransparentPass();
    if (scaled)
        endScaledScene(); // the scene up to the window's size; the rest at full resolution
    if (gLocalPlayer) {
        if (crosshairShown())
            gLocalPlayer->drawCrosshair();
        drawHud((onlineGame() ? onlineStandingLine() : standingLine(currentMatch()))
                    .c_str()); // "" without a running match
        if (combatHudShown())  // the setting "combat_hud", on unless the player turned it off
            drawCombatHud();   // only with rivals: under the camera's matrices, which it reads
    }
    drawRespawnPrompt(); // only once the craft has died
    if (matchOver() && !gInMenu)
        drawResultsScreen(matchResults());
    if (onlineMatchOver() && !gInMenu)
        drawResultsScreen(onlineResults()); // the server's match: the next starts on its own
    glPopMatrix();
    if (gInMenu)
        drawMenu();
    if (gInMenu && onlineGame())
        drawServerLine(serverMatchLine().c_str()); // what OK joins
    drawServerLine(lostServerLine().c_str());      // only once a joined server is gone
    drawPauseOverlay();                            // only while paused
    drawSettingsScreen();                          // only while open
    drawJoinScreen();                              // only while open
    endFrameState();
}

void onDisplay() {
    const auto begin = std::chrono::steady_clock::now();
    drawFrame();
    glutSwapBuffers();
    noteFrameShown(); // the set-up's warm-up may start
    noteFrameSeconds( // the automatic render scale's measure; nothing otherwise
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    updateGameSound(); // the listener at this frame's eye, the engine and the ambient bed
    quitIfEscapeWaiting();
}
