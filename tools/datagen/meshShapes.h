// SPDX-License-Identifier: MIT
// meshShapes.h -- closed parts the ships are assembled from: lofts, lathed bodies, wing plates
#pragma once

#include <utility>
#include <vector>

#include "Mesh.h"

using Ring = std::vector<Vec3>; // a closed loop of points, all rings of one loft turning alike

// Joins the rings in order into a closed part: quads between neighbouring rings, a point where an
// end ring has a single point (a tip), a flat fan round its centre where it has more. Only the
// first and last ring may be single points. Wound outward whichever way the rings turn.
Mesh loft(const std::vector<Ring>& rings);

// An ellipse of n points round centre in the plane of the unit axes u and v, radii ru and rv,
// starting at angle phase (radians) from u.
Ring ellipseRing(const Vec3& centre, const Vec3& u, const Vec3& v, float ru, float rv, int n,
                 float phase = 0);

// A polygon given in the (u, v) plane round centre: each point is (along u, along v).
Ring polygonRing(const Vec3& centre, const Vec3& u, const Vec3& v,
                 const std::vector<std::pair<float, float>>& points);

// A round body along the x axis through (y, z): profile entries are (x, radius) from front to
// back; a radius of 0 at either end makes a tip. n sides, squashed vertically by yScale.
Mesh latheX(const std::vector<std::pair<float, float>>& profile, float y, float z, int n,
            float yScale = 1.0f, float phase = 0);

// One wing section: a lens-shaped airfoil from its leading edge le along chord (leading to
// trailing edge), thickness measured along the unit vector up.
Ring airfoil(const Vec3& le, const Vec3& chord, const Vec3& up, float thickness);
