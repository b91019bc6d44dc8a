// SPDX-License-Identifier: MIT
// GlutWindow.cpp -- one GLUT window per test process
#include "tests/support/GlutWindow.h"

#include "platform/gl.h"

#include <cstdlib>
#include <gtest/gtest.h>

// Keeps one GLUT window in static variables for the whole process and makes it current for each
// caller, replacing it only when the size differs. DISPLAY is checked first because glutInit ends
// the process when it finds no display.
bool useGlutWindow(int width, int height) {
    static bool initialised = false;
    static int window = 0, windowWidth = 0, windowHeight = 0;
    if (!std::getenv("DISPLAY")) {
        ADD_FAILURE() << "no X display: run the GLUT tests under Xvfb (./check does)";
        return false;
    }
    if (!initialised) {
        int argc = 1;
        char name[] = "skarvion-test";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH | GLUT_RGBA);
        initialised = true;
    }
    if (window && (windowWidth != width || windowHeight != height)) {
        glutDestroyWindow(window);
        window = 0;
    }
    if (!window) {
        glutInitWindowPosition(0, 0);
        glutInitWindowSize(width, height);
        window = glutCreateWindow("skarvion-test");
        windowWidth = width;
        windowHeight = height;
    }
    glutSetWindow(window);
    // A reused window keeps the GL state its last user left, so these are set on every call.
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glViewport(0, 0, width, height);
    return true;
}
