// SPDX-License-Identifier: MIT
// inspectCatalogue.h -- what the game makes of a ship catalogue, line by line, as JSON
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The objects to print for the catalogue at path, first a summary
//   {"file", "kind": "catalogue", "loaded", "messages", "ships", "skippedLines", "linesIgnored"}
// then one object per ship, in ship order:
//   {"file", "kind": "ship", "ship", "line", "modelFile", "yaw", "mountA", "mountB", "loaded",
//    "messages", "model": {"centroid", "extent", "modelRadius"}, "scale", "radius"}
// with the model read as the game reads it (paths relative to the working directory, so run it
// in the game's folder) and scaled as the game scales it (size 1). The summary's "loaded" is
// whether the file opened; each ship's whether its model file loaded. Lines the game skips are
// listed in "skippedLines", with the game's message on standard error. With requireShips a file
// without a single ship line is not taken as a catalogue: one object of kind "unknown".
nlohmann::ordered_json inspectCatalogue(const std::string& path, bool requireShips);
