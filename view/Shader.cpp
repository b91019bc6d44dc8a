// SPDX-License-Identifier: MIT
// Shader.cpp -- program creation and its failure messages, the parameter walk, binding
#include "view/Shader.h"

#include <cstdio>

Shader::Shader(const std::string& path) {
    cgGLSetOptimalOptions(gCgProfile);
    program =
        cgCreateProgramFromFile(gCgContext, CG_SOURCE, path.c_str(), gCgProfile, "main", nullptr);
    if (!program) {
        const CGerror error = cgGetError();
        // A vertex program that compiles but does not link (no main, say) is as broken as one that
        // does not compile: the driver's log tells why either way.
        // Every message names the file, so a player knows which one to look at.
        if (error == CG_COMPILER_ERROR || error == CG_LINK_ERROR)
            std::fprintf(stderr, "Shader Compile Error:\n %s: %s \n", path.c_str(),
                         cgGetLastListing(gCgContext));
        else if (error == CG_FILE_READ_ERROR)
            std::fprintf(stderr, "Shader(): %s is %s: %s \n", path.c_str(),
                         cgGetLastListing(gCgContext), cgGetErrorString(error));
        else
            std::fprintf(stderr, "Shader(): %s: %s \n", path.c_str(), cgGetErrorString(error));
        valid = false;
        return;
    }
    cgGLLoadProgram(program);
    modelViewProj = cgGetNamedParameter(program, "ModelViewProj");
    modelViewIT = cgGetNamedParameter(program, "ModelViewIT");
    collectParameters(cgGetFirstParameter(program, CG_PROGRAM));
    valid = true;
}

void Shader::collectParameters(CGparameter p) {
    for (; p; p = cgGetNextParameter(p)) {
        const CGtype type = cgGetParameterType(p);
        if (type == CG_STRUCT) {
            collectParameters(cgGetFirstStructParameter(p));
        } else if (type == CG_ARRAY) {
            const int size = cgGetArraySize(p, 0);
            for (int i = 0; i < size; ++i)
                collectParameters(cgGetArrayParameter(p, i));
        } else {
            parameters.push_back(p);
        }
    }
}

void Shader::bind() {
    cgGLSetStateMatrixParameter(modelViewProj, CG_GL_MODELVIEW_PROJECTION_MATRIX,
                                CG_GL_MATRIX_IDENTITY);
    cgGLSetStateMatrixParameter(modelViewIT, CG_GL_MODELVIEW_MATRIX,
                                CG_GL_MATRIX_INVERSE_TRANSPOSE);
    cgGLEnableProfile(gCgProfile);
    cgGLBindProgram(program);
}

void Shader::unbind() {
    cgGLDisableProfile(gCgProfile);
}

CGparameter Shader::parameterAt(int index) const {
    // A negative index would read before the array: it sets nothing, like one past its end.
    if (index < 0 || size_t(index) >= parameters.size())
        return nullptr;
    return parameters[size_t(index)];
}

void Shader::setParameter1f(int index, float value) {
    if (CGparameter p = parameterAt(index))
        cgGLSetParameter1f(p, value);
}

void Shader::setParameter4f(int index, const Vector3& xyz, float w) {
    if (CGparameter p = parameterAt(index))
        cgGLSetParameter4f(p, xyz.x, xyz.y, xyz.z, w);
}

void Shader::setParameter4f(int index, float x, float y, float z, float w) {
    if (CGparameter p = parameterAt(index))
        cgGLSetParameter4f(p, x, y, z, w);
}
