// SPDX-License-Identifier: MIT
// frameState.cpp -- blending, the second light and the clear, per frame
#include "shell/frameState.h"

#include "platform/gl.h"
#include "view/drawMode.h"
#include "shell/globals.h"
#include "view/skyBox.h"

namespace {

bool secondLightDropped = false;

// A light whose ambient, diffuse and specular colours are black adds nothing to any vertex.
bool lightIsBlack(GLenum light) {
    for (const GLenum part : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR}) {
        GLfloat c[4] = {1, 1, 1, 1};
        glGetLightfv(light, part, c);
        if (c[0] != 0 || c[1] != 0 || c[2] != 0)
            return false;
    }
    return true;
}

} // namespace

bool beginFrameState() {
    const bool fast = fastDrawing();
    if (!fast)
        return false;
    glDisable(GL_BLEND); // nothing opaque needs it; the translucent pass turns it on
    if (glIsEnabled(GL_LIGHT1) && lightIsBlack(GL_LIGHT1)) {
        glDisable(GL_LIGHT1);
        secondLightDropped = true;
    }
    return true;
}

void clearFrame(bool fast) {
    glClearDepth(1.0);
    if (fast && !gInMenu && skyCoversWindow()) {
        glClear(GL_DEPTH_BUFFER_BIT); // the sky, drawn behind, writes every pixel left
        return;
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void endFrameState() {
    if (secondLightDropped)
        glEnable(GL_LIGHT1);
    secondLightDropped = false;
}
