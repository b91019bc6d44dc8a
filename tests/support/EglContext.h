// SPDX-License-Identifier: MIT
// EglContext.h -- a GL context without any X server, on Mesa's surfaceless EGL platform
#pragma once

#include "platform/gl.h"

// Creates a compatibility-profile context with a width x height RGBA framebuffer that has a depth
// buffer, and makes it current. Fails the running test (ASSERT-style) when no context can be had.
class EglContext {
  public:
    EglContext(int width = 64, int height = 64);
    ~EglContext();
    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }

    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

  private:
    bool ok_ = false;
    int width_, height_;
    void* display_ = nullptr;
    void* context_ = nullptr;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
};
