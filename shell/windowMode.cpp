// SPDX-License-Identifier: MIT
// windowMode.cpp -- the window's mode and where the mouse look's centre is
#include "shell/windowMode.h"

#include "platform/gl.h"
#include "settings/Settings.h"
#include "shell/globals.h"
#include "shell/input.h"

namespace {
std::optional<WindowMode> requested;
bool windowed = false; // the window as it is now
} // namespace

void requestWindowMode(const WindowMode& mode) {
    requested = mode;
}

WindowMode windowModeInForce() {
    WindowMode mode;
    mode.fullscreen = gSettings.fullscreen;
    mode.width = gSettings.windowWidth;
    mode.height = gSettings.windowHeight;
    if (requested) {
        mode.fullscreen = requested->fullscreen;
        if (requested->width > 0) {
            mode.width = requested->width;
            mode.height = requested->height;
        }
    }
    return mode;
}

void openWindowInMode(const char* title) {
    const WindowMode mode = windowModeInForce();
    const ScreenPoint origin = displayOrigin();
    glutInitWindowPosition(origin.x, origin.y);
    if (mode.fullscreen) {
        // Placed on the display with its size first: with no window manager, full screen alone
        // leaves the window one pixel off, and cursor and window coordinates would disagree.
        glutInitWindowSize(gScreenWidth, gScreenHeight);
        glutCreateWindow(title);
        glutFullScreen();
        onReshape(gScreenWidth, gScreenHeight); // before GLUT's own first reshape arrives
        return;
    }
    windowed = true;
    glutInitWindowSize(mode.width, mode.height);
    glutCreateWindow(title);
    onReshape(mode.width, mode.height);
}

void applyWindowSetting() {
    if (gSettings.fullscreen) {
        glutFullScreen();
        windowed = false;
        return;
    }
    if (!windowed)
        glutLeaveFullScreen();
    windowed = true;
    glutReshapeWindow(gSettings.windowWidth, gSettings.windowHeight);
}

ScreenPoint mouseLookCentre() {
    if (!windowed)
        return {gScreenCentreX, gScreenCentreY};
    const ScreenPoint origin = displayOrigin();
    return {glutGet(GLUT_WINDOW_X) - origin.x + gScreenWidth / 2,
            glutGet(GLUT_WINDOW_Y) - origin.y + gScreenHeight / 2};
}
