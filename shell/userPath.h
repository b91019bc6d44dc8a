// SPDX-License-Identifier: MIT
// userPath.h -- paths the player gives (the logs' variables), taken from the folder they started in
#pragma once

#include <string>

// The folder relative paths are taken from: set by the launcher and ./play, which start the game
// in its data folder, to the folder they were started in.
constexpr const char* kStartDirVariable = "SKARVION_START_DIR";

// path as an absolute, lexically normal path: an absolute path as it is; a relative one joined to
// $SKARVION_START_DIR when that is an absolute path, else to the working folder. "" for "".
std::string resolveUserPath(const char* path);
