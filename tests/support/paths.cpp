// SPDX-License-Identifier: MIT
// paths.cpp -- test paths from the build's definitions
#include "tests/support/paths.h"

#include <sys/stat.h>

// Joins names to folders fixed when the tests are compiled; only fixturesDir looks at the disk.
std::string sourcePath(const std::string& relative) {
    return std::string(SKARVION_SOURCE_DIR) + "/" + relative;
}

std::string gamePath(const std::string& relative) {
    return std::string(SKARVION_GAME_DIR) + "/" + relative;
}

std::string fixturesDir() {
    const std::string dir = std::string(SKARVION_SOURCE_DIR) + "/../shared/fixtures";
    struct stat info {};
    // A plain file of that name counts as absent too.
    if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return "";
    return dir;
}
