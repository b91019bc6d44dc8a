// SPDX-License-Identifier: MIT
// glSetup.cpp -- the fixed GL state
#include "shell/glSetup.h"

#include "platform/gl.h"
#include "platform/screen.h"
#include "shell/globals.h"
#include "shell/input.h"
#include "shell/windowMode.h"

void setFixedGlState() {
    glEnable(GL_DEPTH_TEST);

    // Set while the model-view matrix is the identity: the light stays put in eye space.
    const GLfloat position[] = {0, 10, 0, 1};
    const GLfloat ambient[] = {0.7f, 0.7f, 0.7f, 1.0f};
    const GLfloat diffuse[] = {0.5f, 0.5f, 0.5f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);

    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glShadeModel(GL_SMOOTH);

    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1); // left at GL's defaults
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void openGameWindow(const char* title) {
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    openWindowInMode(title); // full screen unless --windowed or the settings ask for a window
    setFixedGlState();
}
