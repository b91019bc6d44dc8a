// SPDX-License-Identifier: MIT
// shaderReports.cpp -- shader lines once a run, and the shield program's parameters checked
#include "view/shaderReports.h"

#include "view/Shader.h"

#include <cstdio>
#include <set>

namespace {

const char* typeName(CGtype type) {
    switch (type) {
    case CG_FLOAT:
        return "a float";
    case CG_FLOAT2:
        return "a float2";
    case CG_FLOAT3:
        return "a float3";
    case CG_FLOAT4:
        return "a float4";
    case CG_FLOAT2x2:
        return "a 2x2 matrix";
    case CG_FLOAT3x3:
        return "a 3x3 matrix";
    case CG_FLOAT4x4:
        return "a 4x4 matrix";
    case CG_SAMPLER:
        return "a sampler";
    case CG_STRUCT:
        return "a struct";
    case CG_ARRAY:
        return "an array";
    case CG_UNKNOWN_TYPE:
        return "of a type the runtime does not know";
    default:
        return "an integer or boolean";
    }
}

// Appends to problems rather than replacing it, with "; " only between entries, so one call after
// another builds a single line such as: "ModelViewProj" is missing; leaf 6 (the phase) is a
// float4, not a float. A null parameter is reported as missing and returns before Cg is asked for
// its type.
void expectType(std::string& problems, const char* what, CGparameter parameter, CGtype wanted) {
    if (!parameter) {
        problems += std::string(problems.empty() ? "" : "; ") + what + " is missing";
        return;
    }
    const CGtype type = cgGetParameterType(parameter);
    if (type != wanted)
        problems += std::string(problems.empty() ? "" : "; ") + what + " is " + typeName(type) +
                    ", not " + typeName(wanted);
}

} // namespace

// The set lives until the program ends, and insert tells whether the line was new. The whole text
// is the key, so the same problem under another path is still printed.
void reportShaderProblem(const std::string& line) {
    static std::set<std::string> said;
    if (said.insert(line).second)
        std::fprintf(stderr, "%s\n", line.c_str());
}

std::string shieldContractProblems(const Shader& shader, const std::string& path) {
    std::string problems;
    expectType(problems, "\"ModelViewProj\"", shader.modelViewProj, CG_FLOAT4x4);
    expectType(problems, "\"ModelViewIT\"", shader.modelViewIT, CG_FLOAT4x4);
    // An index past the end gives null, so a program with too few leaves is reported as missing
    // them instead of being read out of bounds.
    const auto leaf = [&shader](size_t index) {
        return index < shader.parameters.size() ? shader.parameters[index] : nullptr;
    };
    expectType(problems, "leaf 4 (the impact point)", leaf(4), CG_FLOAT4);
    expectType(problems, "leaf 5 (the colour)", leaf(5), CG_FLOAT4);
    expectType(problems, "leaf 6 (the phase)", leaf(6), CG_FLOAT);
    if (problems.empty())
        return "";
    return "Shader(): " + path + " does not offer what the shield sets: " + problems +
           "; the shield may not show as it should";
}
