// SPDX-License-Identifier: MIT
// Shader.h -- one vertex program compiled from a source file, its parameters by index, and binding
#pragma once

#include "platform/shaderRuntime.h"
#include "scene/Vector3.h"

#include <string>
#include <vector>

// When a Shader compiles its program: in its constructor, or at its first use (ready()).
enum class ShaderCompile { now, whenFirstUsed };

// How GlPainter::createShader makes shaders: now unless the set-up asks otherwise (the menu's
// preview craft, whose shield nothing lights before the flight). Set and read on the GL thread.
extern ShaderCompile gShaderCompile;

class Shader final {
  public:
    CGprogram program = nullptr;         // owned by gCgContext; null when creation failed
    CGparameter modelViewProj = nullptr; // "ModelViewProj": the model-view-projection matrix
    CGparameter modelViewIT = nullptr;   // "ModelViewIT": the inverse transpose of model-view
    std::vector<CGparameter> parameters; // every leaf parameter, structs and arrays flattened in
                                         // declaration order: the setters' indices
    bool valid = false;                  // the program was created and loaded

    // Compiles and loads the program in path with gCgContext and gCgProfile, or takes the program
    // compiled before from the same path and the same text: every craft that dies and is replaced
    // makes a new shield, and a program compiled for each one grew a long game's memory (the
    // driver keeps what it compiled). A failure is reported on standard error ("Shader Compile
    // Error:" with the compiler's listing, else "Shader():" with the runtime's error), once a run
    // for a given line, and leaves the shader invalid.
    // With ShaderCompile::whenFirstUsed nothing is read or compiled (and the shader is invalid)
    // until ready() is called.
    explicit Shader(const std::string& path, ShaderCompile when = ShaderCompile::now);
    ~Shader() = default; // the program stays in gCgContext until shutdownCg

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles the program now if it waits for its first use (with the constructor's messages on
    // a failure, never tried twice); true when the shader is valid. Needs gCgContext's GL context.
    bool ready();
    bool waiting() const { return !tried_; } // made with whenFirstUsed, ready() not yet called
    const std::string& path() const { return path_; }

    // Sets the two state matrices from the current GL matrices and puts the program in use: call
    // it once the model-view matrix holds the transform of what is drawn.
    void bind();
    void unbind(); // back to fixed-function vertex processing

    // Values for the leaf at index; an index outside parameters sets nothing.
    void setParameter1f(int index, float value);
    void setParameter4f(int index, const Vector3& xyz, float w);
    void setParameter4f(int index, float x, float y, float z, float w);

    // Forgets the programs compiled so far: shutdownCg calls it as it destroys their context.
    static void forgetPrograms();

  private:
    std::string path_;
    bool tried_ = false; // the program was compiled or taken, successfully or not

    void compile();
    void takeProgram(); // the handles and the leaves of program, which is valid
    // Appends the leaves of the chain that starts at first, depth first.
    void collectParameters(CGparameter first);
    CGparameter parameterAt(int index) const; // null outside parameters
};
