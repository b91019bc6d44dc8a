// SPDX-License-Identifier: MIT
// inspect3ds.h -- what the game's .3ds reader makes of one file, as JSON
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// {"file", "kind": "3ds", "loaded", "messages", "meshes": [...], "materials": [...], "model":
// {"centroid", "extent", "modelRadius"}}: the scene exactly as the reader leaves it (vertices on
// the game's axes, faces naming missing vertices dropped), and how Model3ds measures it. The
// reader's message boxes become "messages"; no dialog is shown.
nlohmann::ordered_json inspect3ds(const std::string& path);
