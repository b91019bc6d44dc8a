// SPDX-License-Identifier: MIT
// shaderDeclarations.h -- the top-level uniform and attribute declarations of a GLSL source, read
// by a small scanner (no GLSL parser): what the shader runtime walks as a program's parameters
#pragma once

#include <string>
#include <vector>

enum class GlslStorage { Uniform, Attribute };

struct GlslVariable {
    std::string type; // the type's name as written: "vec4", or a struct's name ("" if anonymous)
    int structIndex = -1; // index into GlslDeclarations::structs when the type is a struct defined
                          // earlier in the source; -1 for every other type
    std::string name;
    bool isArray = false;
    int arraySize = 0; // elements of an array; 0 when the size is not an integer literal or a
                       // top-level `const int` (an unsized array, a size expression)
};

struct GlslStruct {
    std::string name;                  // "" for an anonymous struct
    std::vector<GlslVariable> members; // in declaration order
};

struct GlslDeclaration {
    GlslStorage storage;
    GlslVariable variable;
};

struct GlslDeclarations {
    std::vector<GlslStruct> structs; // every struct defined at top level or inside one, in the
                                     // order their definitions end; a member refers only to
                                     // structs before its own
    std::vector<GlslDeclaration> declarations; // top-level uniforms and attributes, in order
};

// Largest array size the scanner accepts; a larger literal counts as an unreadable size.
constexpr int kMaxGlslArraySize = 65536;

// Scans source for its top-level `uniform` and `attribute` declarations and the structs they use.
// Comments and preprocessor lines are skipped (conditional blocks are not evaluated: both branches
// are read), function bodies and interface blocks are skipped, and several declarators in one
// statement (`uniform float a, b[2];`) give one declaration each. Any text is accepted: what does
// not read as a declaration is skipped up to the next `;`. Runs in time linear in the source's
// length and never reads outside it.
GlslDeclarations scanDeclarations(const std::string& source);
