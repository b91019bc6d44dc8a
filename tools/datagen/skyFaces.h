// SPDX-License-Identifier: MIT
// skyFaces.h -- the game's sky box as it draws it: each face's image and its four corners
#pragma once

#include "Vec3.h"

struct SkyCorner {
    float s, t; // texture coordinate
    Vec3 p;     // corner of the 20 x 10 x 20 box round the eye, world axes
};

struct SkyFace {
    const char* fileName; // under Images/
    SkyCorner corners[4];
};

// The six quads in the order the game records them, with their corners in drawing order. The
// sky texels are computed from the world direction they show through exactly this table.
constexpr SkyFace kSkyFaces[6] = {
    {"sky_bk.tga",
     {{0.999f, 0.001f, {10, -5, -10}},
      {0.999f, 0.999f, {10, 5, -10}},
      {0.001f, 0.999f, {-10, 5, -10}},
      {0.001f, 0.001f, {-10, -5, -10}}}},
    {"sky_ft.tga",
     {{0.999f, 0.001f, {-10, -5, 10}},
      {0.999f, 0.999f, {-10, 5, 10}},
      {0.001f, 0.999f, {10, 5, 10}},
      {0.001f, 0.001f, {10, -5, 10}}}},
    {"sky_dn.tga",
     {{0.999f, 0.001f, {-10, -5, -10}},
      {0.999f, 0.999f, {-10, -5, 10}},
      {0.001f, 0.999f, {10, -5, 10}},
      {0.001f, 0.001f, {10, -5, -10}}}},
    {"sky_up.tga",
     {{0.001f, 0.001f, {10, 5, -10}},
      {0.999f, 0.001f, {10, 5, 10}},
      {0.999f, 0.999f, {-10, 5, 10}},
      {0.001f, 0.999f, {-10, 5, -10}}}},
    {"sky_lf.tga",
     {{0.999f, 0.999f, {-10, 5, -10}},
      {0.001f, 0.999f, {-10, 5, 10}},
      {0.001f, 0.001f, {-10, -5, 10}},
      {0.999f, 0.001f, {-10, -5, -10}}}},
    {"sky_rt.tga",
     {{0.001f, 0.001f, {10, -5, -10}},
      {0.999f, 0.001f, {10, -5, 10}},
      {0.999f, 0.999f, {10, 5, 10}},
      {0.001f, 0.999f, {10, 5, -10}}}},
};
