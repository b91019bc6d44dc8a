// SPDX-License-Identifier: MIT
// renderScale.cpp -- the scene framebuffer, the scale-up blit and the automatic mode's clock
#include "view/renderScale.h"

#include "platform/gl.h"
#include "platform/glFeatures.h"
#include "settings/Settings.h"
#include "shell/framePacing.h"
#include "shell/globals.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

RenderScaleControl control;
bool automatic = false;
double targetPeriod = 1.0 / kDefaultMaxFps;

// The scene's own framebuffer: colour and depth, as large as the window when made; remade when
// the window grows past it.
struct SceneFramebuffer {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
    GLint previous = 0;                  // the draw framebuffer bound before the scene
    int drawnWidth = 0, drawnHeight = 0; // pixels of the part drawn this frame
};
SceneFramebuffer scene;
bool unavailable = false; // no framebuffer objects, or an incomplete one: never scaled

void release() {
    if (scene.framebuffer)
        glDeleteFramebuffers(1, &scene.framebuffer);
    if (scene.colour)
        glDeleteRenderbuffers(1, &scene.colour);
    if (scene.depth)
        glDeleteRenderbuffers(1, &scene.depth);
    scene.framebuffer = scene.colour = scene.depth = 0;
    scene.width = scene.height = 0;
}

GLuint newRenderbuffer(GLenum format, int width, int height) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return name;
}

// A framebuffer of at least width x height, bound for drawing; false when GL cannot make one.
bool bindSceneFramebuffer(int width, int height) {
    // glIsFramebuffer: a name from another context (a test's earlier one) is no framebuffer here.
    if (scene.framebuffer && glIsFramebuffer(scene.framebuffer) && scene.width >= width &&
        scene.height >= height) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene.framebuffer);
        return true;
    }
    if (scene.framebuffer && glIsFramebuffer(scene.framebuffer))
        release();
    scene = SceneFramebuffer{0, 0, 0, 0, 0, scene.previous, 0, 0};
    glGenFramebuffers(1, &scene.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene.framebuffer);
    scene.colour = newRenderbuffer(GL_RGBA8, width, height);
    scene.depth = newRenderbuffer(GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              scene.colour);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              scene.depth);
    scene.width = width;
    scene.height = height;
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return true;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(scene.previous));
    release();
    return false;
}

} // namespace

void initRenderScale(double period) {
    targetPeriod = period > 0 ? period : 1.0 / kDefaultMaxFps;
    const char* text = std::getenv(kRenderScaleVariable);
    if (!text) {
        applyRenderScaleSetting();
        return;
    }
    const RenderScaleSetting setting = parseRenderScale(text);
    if (!setting.valid)
        std::fprintf(stderr,
                     "%s=\"%s\" is neither a scale from 0.5 to 1 nor \"auto\": the window's "
                     "full resolution\n",
                     kRenderScaleVariable, text);
    setRenderScale(setting.scale, setting.automatic);
}

void applyRenderScaleSetting() {
    if (std::getenv(kRenderScaleVariable))
        return; // the variable holds for the whole run
    setRenderScale(gSettings.renderScaleAuto ? 1 : gSettings.renderScale,
                   gSettings.renderScaleAuto);
}

void setRenderScale(float scale, bool automaticMode) {
    control = RenderScaleControl(scale);
    automatic = automaticMode;
}

float renderScale() {
    return control.scale();
}

bool beginScaledScene() {
    const float scale = control.scale();
    if (scale >= 1 || unavailable || gScreenWidth <= 0 || gScreenHeight <= 0)
        return false;
    if (!framebufferObjectsOffered()) {
        unavailable = true;
        return false;
    }
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &scene.previous);
    if (!bindSceneFramebuffer(gScreenWidth, gScreenHeight)) {
        unavailable = true;
        std::fprintf(stderr, "No framebuffer for the render scale: the window's full resolution\n");
        return false;
    }
    scene.drawnWidth = std::max(1, int(std::lround(float(gScreenWidth) * scale)));
    scene.drawnHeight = std::max(1, int(std::lround(float(gScreenHeight) * scale)));
    glViewport(0, 0, scene.drawnWidth, scene.drawnHeight);
    // The clears touch only the part drawn, not the whole framebuffer.
    glScissor(0, 0, scene.drawnWidth, scene.drawnHeight);
    glEnable(GL_SCISSOR_TEST);
    return true;
}

void endScaledScene() {
    glDisable(GL_SCISSOR_TEST); // the blit writes the whole window
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(scene.previous));
    glBlitFramebuffer(0, 0, scene.drawnWidth, scene.drawnHeight, 0, 0, gScreenWidth, gScreenHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(scene.previous));
    glViewport(0, 0, gScreenWidth, gScreenHeight);
}

void noteFrameSeconds(double seconds) {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point last; // the previous frame's note
    const Clock::time_point now = Clock::now();
    const double interval =
        last == Clock::time_point() ? seconds : std::chrono::duration<double>(now - last).count();
    last = now;
    if (automatic)
        control.update(seconds, interval, targetPeriod);
}
