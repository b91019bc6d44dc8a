// SPDX-License-Identifier: MIT
// fuzzCheck.h -- the fuzz targets' assertion: a broken promise of the code under test is a crash
// that libFuzzer saves and the replay driver reports, in every build type
#pragma once

#include <cstdio>
#include <cstdlib>

// Unlike assert, stays on under NDEBUG (the fuzzers and the replay run optimised builds).
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition);   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
