// SPDX-License-Identifier: MIT
// benchPaths.h -- where the benchmarks find the game's data and the real-world fixtures
#pragma once

#include <string>
#include <vector>

// relative under the game's working folder (build/game), where the build writes its data.
std::string benchGamePath(const std::string& relative);

// The real-world fixtures folder (../shared/fixtures beside the source), or "" when absent.
std::string benchFixturesDir();

// The regular files of folder whose names end in suffix (case-insensitive), sorted; none when
// the folder does not exist.
std::vector<std::string> filesEndingWith(const std::string& folder, const std::string& suffix);

// The whole file at path; empty when it cannot be read.
std::vector<unsigned char> readWholeFile(const std::string& path);

// The file name of path without its folders.
std::string baseName(const std::string& path);
