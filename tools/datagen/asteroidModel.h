// SPDX-License-Identifier: MIT
// asteroidModel.h -- the one rock model every asteroid of the field is drawn with
#pragma once

#include <cstdint>

#include "Mesh.h"

// A lumpy rock: a twice-subdivided icosahedron (320 triangles) pushed in and out by fractal noise,
// with a few shallow craters, stretched into a potato shape. Its largest box side is 3 model
// units, which keeps the game's unnormalised lighting moderate over the field's sizes 1 to 8.
Mesh buildAsteroid(uint64_t seed);
