// SPDX-License-Identifier: MIT
// shaderDeclarations_test.cpp -- the declaration scanner behind a program's parameters, and the
// profile read from GL's version strings
#include "platform/shaderDeclarations.h"
#include "platform/shaderRuntime.h"
#include "tests/support/paths.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Spells a struct type as its members in braces, by calling itself through structIndex; a type
// with no index keeps its name. The recursion ends because members refer to earlier structs alone,
// which StructMembersReferOnlyToEarlierStructs checks: a struct that held its own index would
// recurse without end.
std::string describe(const GlslDeclarations& d, const GlslVariable& v) {
    std::string type = v.type;
    if (v.structIndex >= 0) {
        type = "{";
        const GlslStruct& s = d.structs[size_t(v.structIndex)];
        for (size_t i = 0; i < s.members.size(); ++i)
            type += (i ? ", " : "") + describe(d, s.members[i]);
        type += "}";
    }
    std::string text = type + " " + v.name;
    // An array whose size could not be read still prints as [0], which keeps it apart from a plain
    // variable: c[] becomes "c[0]".
    if (v.isArray)
        text += "[" + std::to_string(v.arraySize) + "]";
    return text;
}

// "uniform vec4 a; attribute {float x} s[2]": the declarations with their structs spelled out.
std::string describe(const GlslDeclarations& d) {
    std::string text;
    for (const GlslDeclaration& decl : d.declarations) {
        if (!text.empty())
            text += "; ";
        text += decl.storage == GlslStorage::Uniform ? "uniform " : "attribute ";
        text += describe(d, decl.variable);
    }
    return text;
}

// A file that cannot be opened gives an empty string and no error, so a caller that needs the text
// must check for that itself.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(DeclarationScanner, FindsTopLevelUniformsAndAttributesInOrder) {
    struct Case {
        const char* source;
        // Written in the form describe gives, where a resolved struct's name drops out and its
        // members appear instead. That is why "struct S { S s; float x; }" expects "{S s, float
        // x}": the inner S finds no finished struct, so it keeps its name.
        const char* expected;
        const char* what;
    } cases[] = {
        {"uniform mat4 m;\nattribute vec3 p;\nvoid main() {}", "uniform mat4 m; attribute vec3 p",
         "one of each"},
        {"uniform float a, b[2], c;", "uniform float a; uniform float b[2]; uniform float c",
         "several declarators"},
        {"// uniform float no1;\n/* uniform float no2;\n */ uniform vec4 yes;\n"
         "#define X uniform float no3;\n#define Y \\\nuniform float no4;\n"
         "#if 0\nuniform float both;\n#endif\n",
         "uniform vec4 yes; uniform float both",
         "comments and directives skipped, conditional blocks read"},
        {"uniform float a;\nvoid f(float x) { float local; }\nvec4 g(vec4 v);\n"
         "void main() { gl_Position = vec4(a); }\nuniform float b;",
         "uniform float a; uniform float b", "functions and their locals skipped"},
        {"struct Light { vec4 colour; float power; };\nuniform Light key, fill[2];",
         "uniform {vec4 colour, float power} key; uniform {vec4 colour, float power} fill[2]",
         "a struct and an array of it"},
        {"uniform struct Outer { struct Inner { float x; } inner; vec2 y[3]; } o;",
         "uniform {{float x} inner, vec2 y[3]} o", "structs defined in place, nested"},
        {"const int N = 3;\nuniform float a[N], b[0x4], c[], d[N + 1], e[1000000];",
         "uniform float a[3]; uniform float b[4]; uniform float c[0]; uniform float d[0]; "
         "uniform float e[0]",
         "array sizes: literal and const int read, the rest unreadable"},
        {"precision highp float;\nuniform highp vec4 a;\nvarying vec4 v;\nconst float k = "
         "1.0;\nattribute lowp vec2 b;\nin vec4 c;",
         "uniform vec4 a; attribute vec2 b", "other storage and precision qualifiers"},
        {"uniform Block { vec4 x; } inst;\nuniform float after;", "uniform float after",
         "interface blocks are not parameters"},
        {"struct S { S s; float x; };\nuniform S v;", "uniform {S s, float x} v",
         "a struct cannot hold itself"},
        {"uniform float a = 1.0, b;", "uniform float a; uniform float b", "initialisers"},
        {"", "", "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(scanDeclarations(c.source)), c.expected) << c.what;
}

TEST(DeclarationScanner, ReadsTheShieldProgram) {
    const std::string source = slurp(sourcePath("data/shield.cg"));
    // Stops here when the data file is missing or empty, so that the failure is not mistaken for a
    // scanner that found no declarations.
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(describe(scanDeclarations(source)),
              "uniform mat4 ModelViewProj; uniform mat4 ModelViewIT; uniform vec4 spare[2]; "
              "uniform vec4 hitVec; uniform vec4 colour; uniform float phase");
}

TEST(DeclarationScanner, AnyTextEnds) {
    // Every cut of a real program, deep nesting, unclosed comments and brackets, and bytes of
    // every value: each scan returns, and what it gives is well formed.
    const std::string shield = slurp(sourcePath("data/shield.cg"));
    // The bound is inclusive, so both the empty text and the whole program are scanned. The
    // results are dropped: the check is that the scan returns from a cut at any byte, such as
    // inside a number, a comment or a bracket.
    for (size_t n = 0; n <= shield.size(); ++n)
        scanDeclarations(shield.substr(0, n));

    // 5000 structs opened inside one another and none closed. No variable name is ever reached, so
    // no declaration may come out, and the depth would strain a scanner that used stack for each
    // level without a limit.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "uniform struct S" + std::to_string(i) + " { ";
    const GlslDeclarations nested = scanDeclarations(deep);
    EXPECT_TRUE(nested.declarations.empty());

    // These texts hold one uniform declarator at most, so more than one declaration would be
    // invented. Whether a cut-off one counts is left open.
    for (const char* text : {"/* uniform float a;", "uniform float a[", "uniform float a[3",
                             "uniform struct {", "}}}}))));;;;", "#", "\\", "uniform", "1e+"})
        EXPECT_LE(scanDeclarations(text).declarations.size(), 1u) << text;

    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The state is
    // unsigned and wraps at 32 bits, which is well defined.
    uint32_t state = 12345;
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        for (int i = 0; i < 200; ++i) {
            state = state * 1103515245u + 12345u;
            // Takes the top byte because the low bits of a generator with a power-of-two modulus
            // repeat after short periods. Zero bytes can occur too, and std::string carries them.
            bytes += char(state >> 24);
        }
        // The same bytes are tried in two places: where a uniform's type and name belong, and
        // inside a struct body that is not closed on purpose.
        const GlslDeclarations d = scanDeclarations("uniform " + bytes + " struct S {" + bytes);
        for (const GlslDeclaration& decl : d.declarations) {
            // The size is cast to int because structIndex may be -1: compared as unsigned, -1
            // would become the largest value and fail.
            EXPECT_LT(decl.variable.structIndex, int(d.structs.size()));
            EXPECT_GE(decl.variable.arraySize, 0);
            EXPECT_LE(decl.variable.arraySize, kMaxGlslArraySize);
        }
    }
}

TEST(DeclarationScanner, StructMembersReferOnlyToEarlierStructs) {
    // The structs get indices 0, 1 and 2. In B, a refers to 0 and b, of B's own type, to none
    // (-1); in the second A, b refers to 1. Reusing the name A must not let a member point at its
    // own struct or a later one.
    const GlslDeclarations d = scanDeclarations(
        "struct A { float x; };\nstruct B { A a; B b; };\nstruct A { B b; };\nuniform A last;");
    ASSERT_EQ(d.structs.size(), 3u);
    // A member without a struct has -1 and passes as well. The strict bound is what lets code that
    // follows structIndex from member to member come to an end.
    for (size_t i = 0; i < d.structs.size(); ++i)
        for (const GlslVariable& m : d.structs[i].members)
            EXPECT_LT(m.structIndex, int(i)) << d.structs[i].name << "." << m.name;
    ASSERT_EQ(d.declarations.size(), 1u);
    EXPECT_EQ(d.declarations[0].variable.structIndex, 2) << "the latest A";
}

TEST(GlslProfile, FromTheVersionStrings) {
    struct Case {
        const char* gl;
        const char* glsl;
        // The GLSL version as major times 100 plus a two-digit minor: "1.20" gives 120, and a
        // single digit counts as tens, so "3.3" gives 330. With GL 2.0 or later and no readable
        // GLSL version the answer falls back to 110; a GL string that does not start with a number
        // gives the unknown profile.
        int profile;
    } cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", "4.50", 450},
        {"2.1 Mesa 7.0", "1.20", 120},
        {"2.0", "1.10 vendor text", 110},
        {"3.3", "3.3", 330},
        {"2.0", nullptr, 110}, // GL 2.0 guarantees GLSL 1.10
        {"3.0", "garbage", 110},
        {"1.5 Mesa 22.3.6", "4.50", CG_PROFILE_UNKNOWN}, // GL before 2.0: no shader objects
        {"1.1", nullptr, CG_PROFILE_UNKNOWN},
        {"OpenGL ES 3.2 Mesa", "OpenGL ES GLSL ES 3.20", CG_PROFILE_UNKNOWN},
        {nullptr, nullptr, CG_PROFILE_UNKNOWN}, // no context current
        {"", "", CG_PROFILE_UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glslProfileFromVersionStrings(c.gl, c.glsl), c.profile)
            << (c.gl ? c.gl : "null") << " / " << (c.glsl ? c.glsl : "null");
}
