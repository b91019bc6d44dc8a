// SPDX-License-Identifier: MIT
// inspectTga.h -- what the game's TGA loader makes of one image, as JSON or as its pixels
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

// {"file", "kind": "tga", "loaded", "messages", "width", "height", "depth"}. "messages" holds the
// line the loader would write to standard error on failure (none for its silent failures); the
// size is the header's whenever the header could be read, else 0.
nlohmann::ordered_json inspectTga(const std::string& path);

// Writes the decoded pixels (RGB or RGBA, rows in file order) to out. False when the image does
// not load; message then holds the loader's line, if it has one.
bool writeTgaPixels(const std::string& path, std::FILE* out, std::string& message);
