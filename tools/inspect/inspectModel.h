// SPDX-License-Identifier: MIT
// inspectModel.h -- how Model3ds measures a scene, and what that makes of it at a size, as JSON
#pragma once

#include "assets/Scene3ds.h"

#include <nlohmann/json.hpp>

// {"centroid": [x, y, z], "extent", "modelRadius"} in model units, as Model3ds measures them.
nlohmann::ordered_json modelJson(const Scene3ds& scene);

// {"scale", "radius"}: world units per model unit at size (world units), and the radius of the
// bounding sphere every object drawn with the model gets.
nlohmann::ordered_json drawnJson(const Scene3ds& scene, float size);
