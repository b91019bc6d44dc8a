// SPDX-License-Identifier: MIT
// paths.h -- where the tests find the project, the generated game data and the shared fixtures
#pragma once

#include <string>

std::string sourcePath(const std::string& relative); // in the project's source tree
std::string gamePath(const std::string& relative);   // in build/game, the game's working folder

// The real-world fixtures beside the project (../shared/fixtures), or "" when that folder is
// absent, as in a user's fresh clone. Tests that need it skip with GTEST_SKIP when it is "".
std::string fixturesDir();

// Skips the running test, saying why, when the shared fixtures are absent.
#define SKIP_WITHOUT_FIXTURES()                                                                    \
    do {                                                                                           \
        if (fixturesDir().empty())                                                                 \
            GTEST_SKIP() << "../shared/fixtures is absent: real-world fixture tests skipped";      \
    } while (0)
