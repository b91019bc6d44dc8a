// SPDX-License-Identifier: MIT
// modelMeasure.h -- how big a .3ds scene is and where its middle lies, as Model3ds scales it
#pragma once

#include "assets/Scene3ds.h"
#include "scene/Vector3.h"

#include <cstdint>

// Measures of all vertices of all meshes of a scene, in model units.
struct ModelMeasure {
    Vector3 boxMax{-999999, -999999, -999999}; // largest coordinate per axis; stays at the start
    Vector3 boxMin{999999, 999999, 999999};    // value without vertices (strict comparisons)
    float extent = 0;                          // largest side of the box; -1999998 without vertices
    float modelRadius = 0;    // farthest vertex from the centroid; 0 without vertices
    Vector3 centroid;         // mean of all vertices; (0, 0, 0) without vertices
    uint32_t vertexTotal = 0; // sum of the meshes' vertexCount
};

ModelMeasure measureScene(const Scene3ds& scene);

// World units per model unit when extent is drawn size long: size / extent. When that is not a
// finite positive number (no vertices, all vertices in one point, an extent too small to divide
// by) the extent counts as 1 and the result is size.
float modelScale(float size, float extent);
