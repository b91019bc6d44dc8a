// SPDX-License-Identifier: MIT
// glFeatures.h -- what the current GL context offers beyond the fixed-function core
#pragma once

// Whether the current context has framebuffer objects and blits between them (GL 3.0, or
// GL_ARB_framebuffer_object). Needs a current GL context.
bool framebufferObjectsOffered();
