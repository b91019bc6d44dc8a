// SPDX-License-Identifier: MIT
// asteroidModel.cpp -- icosphere, noise displacement and craters for the asteroid rock
#include "asteroidModel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "Random.h"
#include "noise.h"

namespace {

constexpr float kExtent = 3.0f;
constexpr float kCreaseDegrees = 28.0f; // ridges sharper than this catch the light as edges

Mesh icosahedron() {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    Mesh m;
    const Vec3 corners[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                              {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                              {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (const Vec3& c : corners)
        m.addVertex(normalize(c));
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (const auto& f : faces)
        m.addTriangle(f[0], f[1], f[2]);
    return m;
}

// Splits every triangle into four, sharing the new edge midpoints, all on the unit sphere.
Mesh subdivide(const Mesh& in) {
    Mesh out;
    out.vertices = in.vertices;
    std::map<std::pair<int, int>, int> midpoints;
    auto midpoint = [&](int a, int b) {
        auto key = std::make_pair(std::min(a, b), std::max(a, b));
        auto found = midpoints.find(key);
        if (found != midpoints.end())
            return found->second;
        int id = out.addVertex(normalize(out.vertices[a] + out.vertices[b]));
        midpoints[key] = id;
        return id;
    };
    for (const Triangle& t : in.triangles) {
        int a = t.v[0], b = t.v[1], c = t.v[2];
        int ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
        out.addTriangle(a, ab, ca);
        out.addTriangle(b, bc, ab);
        out.addTriangle(c, ca, bc);
        out.addTriangle(ab, bc, ca);
    }
    return out;
}

struct Crater {
    Vec3 centre;  // unit direction
    float radius; // radians
    float depth;  // fraction of the rock's radius
};

// A bowl with a low raised rim, as a change of radius at angular distance `angle`.
float craterProfile(const Crater& c, float angle) {
    float x = angle / c.radius;
    float bowl = x < 1 ? -(1 - x * x) : 0;
    float rim = 0.35f * std::exp(-(x - 1) * (x - 1) / 0.08f);
    return c.depth * (bowl + rim);
}

} // namespace

Mesh buildAsteroid(uint64_t seed) {
    Random rng(seed, "asteroid model");
    const uint32_t shapeSeed = uint32_t(rng.next());
    std::vector<Crater> craters;
    for (int i = 0; i < 6; ++i)
        craters.push_back({rng.unitVector(), rng.range(0.35f, 0.65f), rng.range(0.10f, 0.17f)});
    // One draw a statement: the compiler picks the order of a call's arguments. z, y, x is the
    // order gcc took when they were arguments, which keeps the rock's bytes.
    const float stretchZ = rng.range(0.9f, 1.0f);
    const float stretchY = rng.range(0.75f, 0.85f);
    const float stretchX = rng.range(1.25f, 1.45f);
    const Vec3 stretch(stretchX, stretchY, stretchZ);

    Mesh rock = subdivide(subdivide(icosahedron()));
    for (Vec3& p : rock.vertices) {
        float r =
            1.0f + 0.38f * fbm(p * 0.8f, 3, shapeSeed) + 0.10f * fbm(p * 2.4f, 2, shapeSeed + 7);
        for (const Crater& c : craters)
            r += craterProfile(c, std::acos(std::clamp(dot(p, c.centre), -1.0f, 1.0f)));
        p = (p * r) * stretch;
    }
    Vec3 lo = rock.vertices[0], hi = lo;
    for (const Vec3& p : rock.vertices) {
        lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    const Vec3 centre = (lo + hi) * 0.5f;
    const float scale = kExtent / std::max(hi.x - lo.x, std::max(hi.y - lo.y, hi.z - lo.z));
    for (Vec3& p : rock.vertices)
        p = (p - centre) * scale;
    rock.orientOutward();
    return splitCreases(rock, kCreaseDegrees);
}
