// SPDX-License-Identifier: MIT
// windowOverlay.cpp -- the pixel-exact orthographic overlay and its undoing
#include "view/windowOverlay.h"

#include "platform/gl.h"
#include "view/viewGlobals.h"

// Brackets flat drawing between a push and a pop of the projection and model-view matrices. The
// dimmed start goes through the plain one, so either needs exactly one endWindowOverlay to keep
// GL's matrix stacks balanced. Rectangles and bands are drawn between the two.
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
    // Switched on outright, not restored: the depth-test state before the overlay is not saved.
    glEnable(GL_DEPTH_TEST);
}

void beginDimmedOverlay(float opacity) {
    beginWindowOverlay();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0, 0, 0, opacity);
    // The projection's y grows upwards, so top is the larger value.
    fillRectangle(0, gScreenHeight, gScreenWidth, 0);
}

void fillRectangle(int left, int top, int right, int bottom) {
    glBegin(GL_QUADS);
    glVertex2i(left, top);
    glVertex2i(right, top);
    glVertex2i(right, bottom);
    glVertex2i(left, bottom);
    glEnd();
}

// With baseline 100, below 10 and above 30, the band runs from y 90 to 130, 40 pixels high.
void drawBand(int baseline, int below, int above, float opacity) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0, 0, 0, opacity);
    glBegin(GL_QUADS);
    glVertex2i(0, baseline - below);
    glVertex2i(gScreenWidth, baseline - below);
    glVertex2i(gScreenWidth, baseline + above);
    glVertex2i(0, baseline + above);
    glEnd();
}
