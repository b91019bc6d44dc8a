// SPDX-License-Identifier: MIT
// glFeatures.cpp -- asking the GL loader what the context offers
#include "platform/glFeatures.h"

#include "platform/gl.h"

bool framebufferObjectsOffered() {
    return epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
}
