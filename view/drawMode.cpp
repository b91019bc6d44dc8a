// SPDX-License-Identifier: MIT
// drawMode.cpp -- the draw path switch and the polygon mode
#include "view/drawMode.h"

#include "assets/textureCache.h"
#include "platform/gl.h"

namespace {
bool fastPath = true;
bool wireframe = false;
} // namespace

void setFastDrawing(bool fast) {
    fastPath = fast;
}

void setWireframe(bool on) {
    wireframe = on;
    glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
}

bool wireframeOn() {
    return wireframe;
}

bool fastDrawing() {
    return fastPath && !wireframe && !translucentSceneTextureNoted();
}
