// SPDX-License-Identifier: MIT
// windowOverlay.cpp -- the pixel-exact orthographic overlay and its undoing
#include "view/windowOverlay.h"

#include "platform/gl.h"
#include "view/viewGlobals.h"

void beginWindowOverlay() {
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, gScreenWidth, 0, gScreenHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void endWindowOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}
