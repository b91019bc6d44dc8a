// SPDX-License-Identifier: MIT
// shaderObjects.h -- what the shader runtime's handles point to; shared by its two source files
// and seen by nothing else
#pragma once

#include "platform/shaderRuntime.h"

#include <memory>
#include <string>
#include <vector>

// How a leaf's value reaches its uniform.
enum class UploadKind { None, Float, Int, Matrix2, Matrix3, Matrix4 };

struct CgParameterData {
    CgProgramData* program = nullptr; // not owned
    std::string name;                 // the GLSL name that addresses it, e.g. "lights[1].colour"
    CGtype type = CG_UNKNOWN_TYPE;
    UploadKind upload = UploadKind::None;
    int components = 0;  // values the leaf takes: 1 to 4 for vectors, 4, 9 or 16 for matrices
    GLint location = -1; // -1 for attributes, aggregates and uniforms the linker dropped
    CgParameterData* next = nullptr;        // next in its chain; not owned
    CgParameterData* firstMember = nullptr; // a struct's first member; not owned
    std::vector<CgParameterData*> elements; // an array's elements; not owned
    float value[16] = {};
    bool pending = false; // value set but not yet uploaded
};

struct CgProgramData {
    CgContextData* context = nullptr;                         // not owned
    GLuint id = 0;                                            // GL program object, owned
    std::vector<std::unique_ptr<CgParameterData>> parameters; // every node, owned
    CgParameterData* first = nullptr;                         // first top-level parameter
};

struct CgContextData {
    std::vector<std::unique_ptr<CgProgramData>> programs;
    std::string listing; // log of the last compile or link
};

// Builds the parameter tree of a linked program from its source. At most a few thousand
// parameters are made; declarations past that are left out. An array whose size the scan cannot
// read, and a uniform the linked program reports that the tree has no leaf for, are said on
// standard error with path (the program's file).
void buildParameters(CgProgramData& program, const std::string& source, const char* path);

// Uploads the pending values of a program that is now in use.
void uploadPendingValues(CgProgramData& program);

// True while the program is bound with the profile enabled.
bool programInUse(const CgProgramData* program);

// Records an error for cgGetError.
void setShaderError(CGerror error);
