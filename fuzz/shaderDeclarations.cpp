// SPDX-License-Identifier: MIT
// shaderDeclarations.cpp -- fuzz target: any text as a vertex program's source, through the shader
// runtime's declaration scanner
#include "fuzz/fuzzCheck.h"
#include "platform/shaderDeclarations.h"

#include <string>

namespace {

// A variable's type refers to a struct defined before the one holding it (limit: structs a member
// may use; the number of structs for a top-level declaration).
void checkVariable(const GlslVariable& v, int limit) {
    FUZZ_CHECK(v.structIndex >= -1 && v.structIndex < limit);
    FUZZ_CHECK(v.arraySize >= 0 && v.arraySize <= kMaxGlslArraySize);
    FUZZ_CHECK(v.isArray || v.arraySize == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    const GlslDeclarations found = scanDeclarations(source);
    const int structCount = int(found.structs.size());
    for (int i = 0; i < structCount; ++i)
        for (const GlslVariable& member : found.structs[size_t(i)].members)
            checkVariable(member, i);
    for (const GlslDeclaration& d : found.declarations) {
        checkVariable(d.variable, structCount);
        FUZZ_CHECK(!d.variable.name.empty());
    }
    return 0;
}
