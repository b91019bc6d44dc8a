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
    float modelRadius = 0;    // farthest vertex from the centroid; 0 without vertices; always
                              // finite (see guardedRadius)
    Vector3 centroid;         // mean of all vertices; (0, 0, 0) without vertices
    uint32_t vertexTotal = 0; // sum of the meshes' vertexCount
};

ModelMeasure measureScene(const Scene3ds& scene);

// The radius a model's bounding sphere takes: radius when it is finite; otherwise (vertices so far
// apart that their distance overflows the float range) half the extent, or 0.5 when the extent
// is not finite either, so the sphere in world units is half the model's drawn size, the way
// modelScale draws a model whose extent it cannot divide by. Never infinite or NaN.
float guardedRadius(float radius, float extent);

// World units per model unit when extent is drawn size long: size / extent. When that is not a
// finite positive number (no vertices, all vertices in one point, an extent too small to divide
// by) the extent counts as 1 and the result is size.
float modelScale(float size, float extent);
