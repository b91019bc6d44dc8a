// SPDX-License-Identifier: MIT
// input.cpp -- the keyboard, special-key, mouse and reshape handlers
#include "shell/input.h"

#include "controls/Input.h"
#include "flight/LocalPlayer.h"
#include "view/cgSetup.h"
#include "platform/displayFaults.h"
#include "platform/endSignals.h"
#include "platform/gl.h"
#include "menu/preflightMenu.h"
#include "events/gameEvents.h"
#include "shell/globals.h"
#include "shell/pause.h"
#include "shell/playerInput.h"
#include "shell/joinScreen.h"
#include "shell/serverSwitch.h"
#include "shell/settingsScreen.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr unsigned char kEscape = 27;
constexpr double kFieldOfViewDegrees = 80;
bool quitting = false; // set once the process is on its way out, however it ends

void markQuitting() {
    quitting = true;
}
} // namespace

void quitGame(int status) {
    quitting = true;
    tellQuit();
    shutdownCg();
    std::fflush(stdout);
    std::exit(status);
}

void quitIfAsked() {
    if (gameWindowDestroyed()) {
        std::fprintf(stderr, "%s\n", destroyedWindowLine().c_str());
        quitGame(1);
    }
    if (const int signal = endSignalCaught())
        quitGame(128 + signal); // the status a shell gives a process the signal ended
}

void onWindowClose() {
    if (!quitting)
        quitGame();
}

void handleWindowClose() {
    glutCloseFunc(onWindowClose);
    // freeglut's own exit handler closes its windows again, through onWindowClose: registered
    // later, this one runs first, so a game already ending (Escape, a fatal error) goes on so.
    std::atexit(markQuitting);
}

void quitIfEscapeWaiting() {
    if (!joinScreenOpen() && escapeKeyWaiting()) // in the Join screen Escape only goes back
        quitGame();
}

void onReshape(int width, int height) {
    gScreenWidth = width;
    gScreenHeight = height;
    // A zero-height window (minimised) would divide by zero; any finite aspect will do there.
    const double aspect = height > 0 ? double(width) / double(height) : 1.0;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFieldOfViewDegrees, aspect, gNearPlane, gFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, width, height);
    glutPostRedisplay();
}

void onKeyboard(unsigned char key, int, int) {
    if (joinScreenOpen()) { // typing an address: keys are text there, Escape goes back
        joinScreenTyped(key);
        glutPostRedisplay();
        return;
    }
    if (key == kEscape)
        quitGame();
    routeInput(keyInput(key), true); // through the bindings: W S A D Q E, P, Enter...
    glutPostRedisplay();
}

void onKeyboardUp(unsigned char key, int, int) {
    routeInput(keyInput(key), false);
}

void onSpecialKey(int key, int, int) {
    if (joinScreenOpen()) {
        joinScreenSpecialKey(key);
        glutPostRedisplay();
        return;
    }
    routeInput(specialKeyInput(key), true); // F1, F2, Home; the arrows in the screens
    if (!gInMenu || settingsScreenOpen())   // the menu takes no special key, not even a redraw
        glutPostRedisplay();
}

void onSpecialKeyUp(int key, int, int) {
    routeInput(specialKeyInput(key), false);
}

void onMouse(int button, int state, int x, int y) {
    onPointerMove(x, y);
    // GLUT counts rows from the top, the overlays from the bottom.
    if (settingsScreenOpen()) {
        settingsScreenMouse(button, state == GLUT_DOWN, x, gScreenHeight - y);
        glutPostRedisplay();
        return;
    }
    if (joinScreenOpen()) {
        joinScreenMouse(button, state == GLUT_DOWN, x, gScreenHeight - y);
        glutPostRedisplay();
        return;
    }
    if (button == GLUT_LEFT_BUTTON && state == GLUT_UP && !gamePaused() &&
        onLostServerLine(x, gScreenHeight - y) && leaveLostServer())
        return; // the lost server's line, clicked: back to the menu
    if (gInMenu || gamePaused()) {
        if (button == GLUT_LEFT_BUTTON && state == GLUT_UP) {
            if (gamePaused())
                pauseOverlayClick(x, gScreenHeight - y);
            else
                menuClick(x, gScreenHeight - y);
        }
        return;
    }
    if (!gLocalPlayer)
        return;
    routeInput(mouseButtonInput(button), state == GLUT_DOWN); // only a press fires, once
}
