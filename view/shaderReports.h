// SPDX-License-Identifier: MIT
// shaderReports.h -- a shader problem said once a run, however many crafts meet it
#pragma once

#include <string>

class Shader;

// Writes line (and a newline) to standard error unless the same line was written before in this
// run: every craft compiles "shield.cg" for its own shield, and a bad program would otherwise
// be named once per craft, at start and at each spawn.
void reportShaderProblem(const std::string& line);

// The problems of a compiled shield program with what the shield sets (see PlayerShield.cpp):
// "ModelViewProj" and "ModelViewIT" 4x4 matrices, and among the leaves a four-vector at 4 and 5
// and a scalar at 6. "" when it offers them all, else one line naming path and each problem.
std::string shieldContractProblems(const Shader& shader, const std::string& path);
