// SPDX-License-Identifier: MIT
// Shader.cpp -- program creation and its failure messages, the parameter walk, binding
#include "view/Shader.h"

#include "view/shaderReports.h"
#include "platform/regularFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr size_t kMostSourceBytes = 1 << 20; // the runtime reads no more of a program file

struct CompiledProgram {
    std::string path, text;
    CGprogram program; // in gCgContext
};

std::vector<CompiledProgram>& compiled() {
    static std::vector<CompiledProgram> programs;
    return programs;
}

// The file's text, "" when it is not a regular file that can be read (the runtime then says
// why) or is larger than the runtime reads: such a program is compiled, never shared.
std::string sourceText(const std::string& path) {
    const CheckedFile checked = openRegularFile(path.c_str());
    if (!checked.file)
        return "";
    std::string text;
    char buffer[8192];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, checked.file)) > 0;) {
        text.append(buffer, got);
        if (text.size() > kMostSourceBytes) {
            text.clear();
            break;
        }
    }
    std::fclose(checked.file);
    return text;
}

CGprogram compiledBefore(const std::string& path, const std::string& text) {
    for (const CompiledProgram& p : compiled())
        if (p.path == path && p.text == text)
            return p.program;
    return nullptr;
}

} // namespace

ShaderCompile gShaderCompile = ShaderCompile::now;

void Shader::forgetPrograms() {
    compiled().clear();
}

Shader::Shader(const std::string& path, ShaderCompile when) : path_(path) {
    if (when == ShaderCompile::now)
        compile();
}

bool Shader::ready() {
    if (!tried_)
        compile();
    return valid;
}

void Shader::compile() {
    tried_ = true;
    const std::string& path = path_;
    const std::string text = gCgContext ? sourceText(path) : std::string();
    program = text.empty() ? nullptr : compiledBefore(path, text);
    if (program) {
        takeProgram();
        return;
    }
    cgGLSetOptimalOptions(gCgProfile);
    program =
        cgCreateProgramFromFile(gCgContext, CG_SOURCE, path.c_str(), gCgProfile, "main", nullptr);
    if (!program) {
        const CGerror error = cgGetError();
        // A vertex program that compiles but does not link (no main, say) is as broken as one that
        // does not compile: the driver's log tells why either way.
        // Every message names the file, so a player knows which one to look at.
        // Each said once a run: every craft compiles the same file.
        if (error == CG_COMPILER_ERROR || error == CG_LINK_ERROR)
            reportShaderProblem("Shader Compile Error:\n " + path + ": " +
                                cgGetLastListing(gCgContext) + " ");
        else if (error == CG_FILE_READ_ERROR)
            reportShaderProblem("Shader(): " + path + " is " + cgGetLastListing(gCgContext) + ": " +
                                cgGetErrorString(error) + " ");
        else
            reportShaderProblem("Shader(): " + path + ": " + cgGetErrorString(error) + " ");
        valid = false;
        return;
    }
    if (!text.empty())
        compiled().push_back({path, text, program});
    takeProgram();
}

void Shader::takeProgram() {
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
