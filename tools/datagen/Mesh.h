// SPDX-License-Identifier: MIT
// Mesh.h -- an indexed triangle mesh in the game's axes (x forward, y up, z right)
#pragma once

#include <vector>

#include "Vec3.h"

struct Triangle {
    int v[3]; // counter-clockwise seen from outside
};

// The game draws every triangle with the same corner of its image: (0, 0) at the first corner,
// (0, 1) at the second, (1, 0) at the third. The makers here put the diagonal of each quad on the
// first edge, so the images can draw panel seams on the other two edges and none across a quad.
class Mesh {
  public:
    int addVertex(const Vec3& p);
    void addTriangle(int a, int b, int c);
    // a, b, c, d in order around the quad: triangles (c, a, b) and (a, c, d), diagonal a-c first.
    void addQuad(int a, int b, int c, int d);
    void append(const Mesh& other);

    // Turns every triangle over when the enclosed volume comes out negative, keeping the first
    // edge first (the first two corners trade places). For a closed, consistently wound part.
    void orientOutward();
    double signedVolume() const; // positive when the triangles face outward
    Mesh mirroredZ() const;      // the same part on the other side of the ship, still outward

    std::vector<Vec3> vertices;
    std::vector<Triangle> triangles;
};

// A copy whose vertices are shared only between faces that meet at less than creaseDegrees, so
// the game's averaged vertex normals shade curved parts smoothly and keep hard edges hard.
Mesh splitCreases(const Mesh& mesh, float creaseDegrees);

// Welds vertices at equal positions and reports whether every edge is met by exactly two
// triangles that run it in opposite directions: a closed, consistently wound surface.
bool isClosed(const Mesh& mesh);
