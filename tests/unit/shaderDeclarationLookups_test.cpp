// SPDX-License-Identifier: MIT
// shaderDeclarationLookups_test.cpp -- the declaration scanner's name lookups (struct types, const
// array sizes) and its line starts after block comments, which its long-source speed rests on
#include "platform/shaderDeclarations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns a reference into its argument, so the scan result must outlive the use: a temporary
// lasts to the end of the full expression, which covers the comparison. A wrong count is recorded
// as a non-fatal failure, and an empty result gives the static default, so a table of cases runs
// on.
const GlslVariable& onlyDeclaration(const GlslDeclarations& found) {
    static const GlslVariable none;
    EXPECT_EQ(found.declarations.size(), 1u);
    return found.declarations.empty() ? none : found.declarations[0].variable;
}

TEST(ShaderDeclarationLookups, StructTypesNameTheLatestDefinitionBeforeTheUse) {
    const struct {
        const char* source;
        // Position in the scan's structs, in order of definition, or -1 when the type names no
        // struct defined before the use.
        int structIndex;
    } cases[] = {
        {"struct A { float x; }; uniform A a;", 0},
        {"struct A { float x; }; struct A { vec4 y; }; uniform A a;", 1},
        {"struct A { float x; }; uniform A a; struct A { vec4 y; };", 0},
        {"uniform A a; struct A { float x; };", -1},
        {"struct A { float x; }; struct B { A inner; }; uniform B b;", 1},
        {"struct { float x; } anonymous; uniform vec4 v;", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(onlyDeclaration(scanDeclarations(c.source)).structIndex, c.structIndex)
            << c.source;

    // While the second A's members are read, that A is not yet complete, so its member resolves to
    // index 0 and the uniform after it to index 1.
    const GlslDeclarations nested =
        scanDeclarations("struct A { float x; }; struct A { A older; }; uniform A a;");
    ASSERT_EQ(nested.structs.size(), 2u);
    ASSERT_EQ(nested.structs[1].members.size(), 1u);
    EXPECT_EQ(nested.structs[1].members[0].structIndex, 0); // the member sees the first A
    EXPECT_EQ(onlyDeclaration(nested).structIndex, 1);
}

TEST(ShaderDeclarationLookups, ArraySizesTakeTheFirstConstOfTheirName) {
    const struct {
        const char* source;
        // 0 stands for a size that could not be read: an unknown name, a const defined later, or a
        // value too large, which is not clamped. Of two consts the first wins, unlike structs,
        // where the latest does.
        int arraySize;
    } cases[] = {
        {"const int n = 3; uniform float a[n];", 3},
        {"const int n = 3; const int n = 5; uniform float a[n];", 3},
        {"const int m = 3; uniform float a[n];", 0},
        {"uniform float a[n]; const int n = 3;", 0},
        {"const int n = 70000; uniform float a[n];", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(onlyDeclaration(scanDeclarations(c.source)).arraySize, c.arraySize) << c.source;
}

TEST(ShaderDeclarationLookups, ABlockCommentEndsALineOnlyWhenItHoldsANewline) {
    // A '#' after a comment starts a directive only when nothing but comments and blanks stand
    // before it on its line.
    const struct {
        std::string source;
        size_t declarations;
    } cases[] = {
        {"uniform vec4 v; /* two\nlines */ #x; uniform float hidden;", 1},
        {"uniform vec4 v; /* one line */ #x; uniform float seen;", 2},
        {"uniform vec4 v; /**/ #x; uniform float seen;\nfloat f; /*\n*/#x; uniform float hidden;",
         2},
        {"/* the file's start is a line's start */ #x; uniform float hidden;", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scanDeclarations(c.source).declarations.size(), c.declarations) << c.source;
}

} // namespace
