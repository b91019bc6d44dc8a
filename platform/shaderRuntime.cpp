// SPDX-License-Identifier: MIT
// shaderRuntime.cpp -- contexts, the GLSL profile, programs from source files, and binding
#include "platform/shaderObjects.h"
#include "platform/regularFile.h"
#include "platform/shaderRuntime.h"

#include <cstdio>
#include <new>
#include <string>

CGcontext gCgContext = nullptr;
CGprofile gCgProfile = CG_PROFILE_UNKNOWN;

namespace {

constexpr long kMaxSourceBytes = 1 << 20;
constexpr int kLowestGlsl = 110; // GLSL 1.10, the version of GL 2.0
constexpr int kHighestGlsl = 999;

CGerror gLastError = CG_NO_ERROR;
CgProgramData* gBoundProgram = nullptr; // the program of the last cgGLBindProgram
bool gProfileEnabled = false;

bool isGlslProfile(CGprofile profile) {
    return profile >= kLowestGlsl && profile <= kHighestGlsl;
}

// The whole file, or false when it cannot be opened or read or is larger than kMaxSourceBytes;
// why is then what the path is ("missing", "a FIFO (named pipe), not a file", ...).
bool readSource(const char* path, std::string& text, std::string& why) {
    const CheckedFile checked = openRegularFile(path);
    std::FILE* file = checked.file;
    if (!file) {
        why = fileProblemText(checked);
        return false;
    }
    text.clear();
    char buffer[4096];
    size_t got = 0;
    bool ok = true;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (text.size() + got > size_t(kMaxSourceBytes)) {
            why = "larger than 1 MiB";
            ok = false;
            break;
        }
        text.append(buffer, got);
    }
    if (std::ferror(file)) {
        why = "not readable to its end";
        ok = false;
    }
    std::fclose(file);
    return ok;
}

// GLSL source is text: a NUL byte would end it where the driver reads it, and the driver would
// then report what is missing after it (often main) instead. Empty when there is none.
std::string nulByteProblem(const std::string& source) {
    const size_t at = source.find('\0');
    if (at == std::string::npos)
        return "";
    return "a NUL byte at byte " + std::to_string(at) + ": the program is not text";
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0)
        glGetShaderInfoLog(shader, length, nullptr, &log[0]);
    while (!log.empty() && log.back() == '\0')
        log.pop_back();
    return log;
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0)
        glGetProgramInfoLog(program, length, nullptr, &log[0]);
    while (!log.empty() && log.back() == '\0')
        log.pop_back();
    return log;
}

// Compiles source as a vertex shader and links it alone. 0 on failure, with the error set and
// the driver's log in the context's listing.
GLuint compileAndLink(CgContextData& context, const std::string& source) {
    const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
    const GLchar* text = source.data();
    const GLint length = GLint(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    context.listing = shaderLog(shader);
    if (!compiled) {
        glDeleteShader(shader);
        setShaderError(CG_COMPILER_ERROR);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    glDetachShader(program, shader);
    glDeleteShader(shader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        context.listing = programLog(program);
        glDeleteProgram(program);
        setShaderError(CG_LINK_ERROR);
        return 0;
    }
    return program;
}

// Makes the program GL's current one and hands it its kept values.
void useProgram(CgProgramData* program) {
    glUseProgram(program->id);
    uploadPendingValues(*program);
}

// The leading integer of text and the number of digits it had.
int leadingNumber(const char*& text, int& digits) {
    int value = 0;
    digits = 0;
    while (*text >= '0' && *text <= '9' && digits < 4) {
        value = value * 10 + (*text - '0');
        ++text;
        ++digits;
    }
    return value;
}

} // namespace

void setShaderError(CGerror error) {
    gLastError = error;
}

bool programInUse(const CgProgramData* program) {
    return gProfileEnabled && program && program == gBoundProgram;
}

CGerror cgGetError() {
    const CGerror error = gLastError;
    gLastError = CG_NO_ERROR;
    return error;
}

const char* cgGetErrorString(CGerror error) {
    switch (error) {
    case CG_NO_ERROR:
        return "No error.";
    case CG_COMPILER_ERROR:
        return "The program did not compile; the listing has the driver's messages.";
    case CG_FILE_READ_ERROR:
        return "The program file could not be read (missing, unreadable or over 1 MiB).";
    case CG_INVALID_PROFILE_ERROR:
        return "The profile is not a GLSL version the current GL context offers.";
    case CG_LINK_ERROR:
        return "The program did not link; the listing has the driver's messages.";
    case CG_INVALID_CONTEXT_HANDLE_ERROR:
        return "There is no shader context.";
    case CG_INVALID_PROGRAM_HANDLE_ERROR:
        return "There is no program.";
    case CG_INVALID_PARAMETER_ERROR:
        return "There is no parameter, or it cannot take the value.";
    case CG_INVALID_ENUMERANT_ERROR:
        return "The call does not accept that enumerant.";
    }
    return "Unknown error.";
}

const char* cgGetLastListing(CGcontext context) {
    return context ? context->listing.c_str() : "";
}

CGcontext cgCreateContext() {
    return new (std::nothrow) CgContextData;
}

void cgDestroyContext(CGcontext context) {
    if (!context)
        return;
    for (const auto& program : context->programs) {
        if (program.get() == gBoundProgram) {
            if (gProfileEnabled)
                glUseProgram(0); // a program in use would outlive its deletion
            gBoundProgram = nullptr;
        }
        glDeleteProgram(program->id);
    }
    delete context;
}

CGprofile glslProfileFromVersionStrings(const char* glVersion, const char* glslVersion) {
    if (!glVersion)
        return CG_PROFILE_UNKNOWN;
    const char* text = glVersion;
    int digits = 0;
    const int major = leadingNumber(text, digits);
    if (digits == 0 || major < 2) // also "OpenGL ES ...", which has no desktop GLSL
        return CG_PROFILE_UNKNOWN;
    if (!glslVersion)
        return CGprofile(kLowestGlsl);
    text = glslVersion;
    const int glslMajor = leadingNumber(text, digits);
    if (digits == 0 || *text != '.')
        return CGprofile(kLowestGlsl);
    ++text;
    int minorDigits = 0;
    int minor = leadingNumber(text, minorDigits);
    if (minorDigits == 1)
        minor *= 10; // "4.5" is 4.50
    else if (minorDigits != 2)
        return CGprofile(kLowestGlsl);
    const int version = glslMajor * 100 + minor;
    return isGlslProfile(CGprofile(version)) ? CGprofile(version) : CGprofile(kLowestGlsl);
}

CGprofile cgGLGetLatestProfile(CGGLenum profileClass) {
    if (profileClass != CG_GL_VERTEX)
        return CG_PROFILE_UNKNOWN;
    // With no context current, GL's dispatch answers null: that reads as no GLSL.
    const char* glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (glslProfileFromVersionStrings(glVersion, nullptr) == CG_PROFILE_UNKNOWN)
        return CG_PROFILE_UNKNOWN;
    const char* glslVersion =
        reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    return glslProfileFromVersionStrings(glVersion, glslVersion);
}

void cgGLSetOptimalOptions(CGprofile) {}

CGprogram cgCreateProgramFromFile(CGcontext context, CGenum programKind, const char* path,
                                  CGprofile profile, const char*, const char**) {
    if (!context) {
        setShaderError(CG_INVALID_CONTEXT_HANDLE_ERROR);
        return nullptr;
    }
    if (programKind != CG_SOURCE) {
        setShaderError(CG_INVALID_ENUMERANT_ERROR);
        return nullptr;
    }
    if (!isGlslProfile(profile) || cgGLGetLatestProfile(CG_GL_VERTEX) == CG_PROFILE_UNKNOWN) {
        setShaderError(CG_INVALID_PROFILE_ERROR);
        return nullptr;
    }
    std::string source;
    if (!readSource(path, source, context->listing)) {
        setShaderError(CG_FILE_READ_ERROR);
        return nullptr;
    }
    const std::string nulByte = nulByteProblem(source);
    if (!nulByte.empty()) {
        context->listing = nulByte;
        setShaderError(CG_COMPILER_ERROR);
        return nullptr;
    }
    const GLuint id = compileAndLink(*context, source);
    if (!id)
        return nullptr;
    auto program = std::make_unique<CgProgramData>();
    program->context = context;
    program->id = id;
    buildParameters(*program, source, path);
    context->programs.push_back(std::move(program));
    return context->programs.back().get();
}

void cgGLLoadProgram(CGprogram) {}

GLuint cgGLGetProgramID(CGprogram program) {
    return program ? program->id : 0;
}

void cgGLEnableProfile(CGprofile profile) {
    if (!isGlslProfile(profile)) {
        setShaderError(CG_INVALID_PROFILE_ERROR);
        return;
    }
    gProfileEnabled = true;
    if (gBoundProgram)
        useProgram(gBoundProgram);
}

void cgGLBindProgram(CGprogram program) {
    if (!program) {
        setShaderError(CG_INVALID_PROGRAM_HANDLE_ERROR);
        return;
    }
    gBoundProgram = program;
    if (gProfileEnabled)
        useProgram(program);
}

void cgGLDisableProfile(CGprofile) {
    if (!gProfileEnabled)
        return; // nothing is in use, and a context without GLSL has no glUseProgram to call
    gProfileEnabled = false;
    glUseProgram(0);
}
