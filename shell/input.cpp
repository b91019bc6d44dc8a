// SPDX-License-Identifier: MIT
// input.cpp -- the keyboard, special-key, mouse and reshape handlers
#include "shell/input.h"

#include "flight/LocalPlayer.h"
#include "view/cgSetup.h"
#include "platform/displayFaults.h"
#include "platform/gl.h"
#include "scene/Object3d.h"
#include "view/drawMode.h"
#include "menu/menuFocus.h"
#include "shell/matchFlow.h"
#include "menu/preflightMenu.h"
#include "events/gameEvents.h"
#include "shell/globals.h"
#include "match/respawn.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr unsigned char kEscape = 27;
constexpr double kFieldOfViewDegrees = 80;
} // namespace

void quitGame() {
    tellQuit();
    shutdownCg();
    std::fflush(stdout);
    std::exit(0);
}

void quitIfEscapeWaiting() {
    if (escapeKeyWaiting())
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
    if (key == kEscape)
        quitGame();
    if (gInMenu) {
        if (menuKeyTyped(key)) // Space or Enter
            glutPostRedisplay();
        return;
    }
    if (matchKeyTyped(key)) // Enter or M on an ended match's results
        return;
    if (respawnOnKey(key)) // Enter, once the craft has died
        return;
    if (!gInMenu && gLocalPlayer)
        gLocalPlayer->onKey(key);
    glutPostRedisplay();
}

namespace {

// The arrows move the menu's focus.
void menuSpecialKey(int key) {
    switch (key) {
    case GLUT_KEY_UP:
        moveMenuFocus(MenuArrow::Up);
        break;
    case GLUT_KEY_DOWN:
        moveMenuFocus(MenuArrow::Down);
        break;
    case GLUT_KEY_LEFT:
        moveMenuFocus(MenuArrow::Left);
        break;
    case GLUT_KEY_RIGHT:
        moveMenuFocus(MenuArrow::Right);
        break;
    default:
        return;
    }
    glutPostRedisplay();
}

} // namespace

void onSpecialKey(int key, int, int) {
    if (gInMenu) {
        menuSpecialKey(key);
        return;
    }
    switch (key) {
    case GLUT_KEY_F1:
        setWireframe(true);
        break;
    case GLUT_KEY_F2:
        setWireframe(false);
        break;
    case GLUT_KEY_HOME:
        for (Object3d* object : gObjectList)
            object->toggleVolumeShown();
        break;
    default:
        break;
    }
    glutPostRedisplay();
}

void onMouse(int button, int state, int x, int y) {
    if (gInMenu) {
        // GLUT counts rows from the top, the menu's overlay from the bottom.
        if (button == GLUT_LEFT_BUTTON && state == GLUT_UP)
            menuClick(x, gScreenHeight - y);
        return;
    }
    if (state != GLUT_DOWN || !gLocalPlayer)
        return; // only a press fires, once
    if (button == GLUT_LEFT_BUTTON)
        gLocalPlayer->firePrimary();
    else if (button == GLUT_RIGHT_BUTTON)
        gLocalPlayer->fireSecondary();
}
