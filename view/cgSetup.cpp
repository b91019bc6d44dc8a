// SPDX-License-Identifier: MIT
// cgSetup.cpp -- creating and releasing the shader context
#include "view/cgSetup.h"

#include "view/Shader.h"
#include "platform/shaderRuntime.h"

#include <cstdio>

bool initCg() {
    gCgContext = cgCreateContext();
    if (!gCgContext) {
        std::fprintf(stderr, "Failed To Create Cg Context\n");
        return false;
    }
    gCgProfile = cgGLGetLatestProfile(CG_GL_VERTEX);
    if (gCgProfile == CG_PROFILE_UNKNOWN) {
        std::fprintf(stderr, "Invalid profile type\n");
        return false;
    }
    return true;
}

void shutdownCg() {
    Shader::forgetPrograms(); // they go with the context
    cgDestroyContext(gCgContext);
    gCgContext = nullptr; // the handle would dangle
}
