// SPDX-License-Identifier: MIT
// EglContext.cpp -- surfaceless EGL context with a framebuffer object to draw into
#include "tests/support/EglContext.h"

#include <epoxy/egl.h>
#include <gtest/gtest.h>

// Brings up the display, a config, the context and a framebuffer in that order, and sets ok_ only
// when the framebuffer is complete. A failure is added to the running test and ends the
// constructor early, but does not stop the test, so callers have to look at ok(). display_ and
// context_ are filled in along the way, and the destructor goes by them to undo only what was
// reached.
EglContext::EglContext(int width, int height) : width_(width), height_(height) {
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        ADD_FAILURE() << "no surfaceless EGL display";
        return;
    }
    display_ = display;
    // EGL starts out with OpenGL ES as the current API, so desktop GL has to be chosen before the
    // context is created.
    eglBindAPI(EGL_OPENGL_API);
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        ADD_FAILURE() << "no EGL config for desktop GL";
        return;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        ADD_FAILURE() << "cannot make a surfaceless GL context current";
        return;
    }
    context_ = context;

    // With no surface there is no default framebuffer to draw in; this one takes its place and
    // stays bound.
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        ADD_FAILURE() << "framebuffer incomplete";
        return;
    }
    // Without a surface the context has no size to take a first viewport from.
    glViewport(0, 0, width, height);
    ok_ = true;
}

EglContext::~EglContext() {
    if (!display_)
        return;
    if (context_) {
        // Deleting GL objects needs a current context, so this comes before it is released.
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    eglTerminate(display_);
}
