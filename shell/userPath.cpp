// SPDX-License-Identifier: MIT
// userPath.cpp -- the player's relative paths against the folder the game was started from
#include "shell/userPath.h"

#include <cstdlib>
#include <filesystem>

std::string resolveUserPath(const char* path) {
    namespace fs = std::filesystem;
    if (!path || path[0] == '\0')
        return "";
    const fs::path given(path);
    if (given.is_absolute())
        return given.lexically_normal().string();
    fs::path base;
    const char* start = std::getenv(kStartDirVariable);
    if (start && fs::path(start).is_absolute()) {
        base = start;
    } else {
        std::error_code error;
        base = fs::current_path(error);
        if (error) // no working folder to name: the path stays as given
            return given.string();
    }
    return (base / given).lexically_normal().string();
}
