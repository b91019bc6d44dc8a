// SPDX-License-Identifier: MIT
// inspectModel.cpp -- the model measures of a scene as JSON
#include "tools/inspect/inspectModel.h"

#include "assets/modelMeasure.h"

using json = nlohmann::ordered_json;

// Measures a scene with measureScene and gives the result as JSON, either in model units or scaled
// to a drawn size.
json modelJson(const Scene3ds& scene) {
    const ModelMeasure m = measureScene(scene);
    return {{"centroid", json::array({m.centroid.x, m.centroid.y, m.centroid.z})},
            {"extent", m.extent},
            {"modelRadius", m.modelRadius}};
}

json drawnJson(const Scene3ds& scene, float size) {
    const ModelMeasure m = measureScene(scene);
    // The same factor converts the radius: a scale of 0.5 turns a modelRadius of 4 into 2.
    const float scale = modelScale(size, m.extent);
    return {{"scale", scale}, {"radius", scale * m.modelRadius}};
}
