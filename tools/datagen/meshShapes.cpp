// SPDX-License-Identifier: MIT
// meshShapes.cpp -- the loft that every ship part is made from, and the rings that feed it
#include "meshShapes.h"

#include <cmath>

static Vec3 centreOf(const Ring& ring) {
    Vec3 c;
    for (const Vec3& p : ring)
        c += p;
    return c * (1.0f / float(ring.size()));
}

static std::vector<int> addRing(Mesh& mesh, const Ring& ring) {
    std::vector<int> ids;
    for (const Vec3& p : ring)
        ids.push_back(mesh.addVertex(p));
    return ids;
}

Mesh loft(const std::vector<Ring>& rings) {
    Mesh mesh;
    std::vector<std::vector<int>> ids;
    for (const Ring& r : rings)
        ids.push_back(addRing(mesh, r));
    const size_t last = rings.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        const std::vector<int>&a = ids[i], &b = ids[i + 1];
        if (a.size() == 1) { // tip at the start: a fan towards the next ring
            for (size_t j = 0; j < b.size(); ++j)
                mesh.addTriangle(a[0], b[(j + 1) % b.size()], b[j]);
            continue;
        }
        if (b.size() == 1) { // tip at the end
            for (size_t j = 0; j < a.size(); ++j)
                mesh.addTriangle(b[0], a[j], a[(j + 1) % a.size()]);
            continue;
        }
        const size_t n = a.size();
        for (size_t j = 0; j < n; ++j)
            mesh.addQuad(a[j], a[(j + 1) % n], b[(j + 1) % n], b[j]);
    }
    if (ids[0].size() > 1) { // flat cap, its radial edge first
        int c = mesh.addVertex(centreOf(rings[0]));
        const std::vector<int>& a = ids[0];
        for (size_t j = 0; j < a.size(); ++j)
            mesh.addTriangle(c, a[(j + 1) % a.size()], a[j]);
    }
    if (ids[last].size() > 1) {
        int c = mesh.addVertex(centreOf(rings[last]));
        const std::vector<int>& a = ids[last];
        for (size_t j = 0; j < a.size(); ++j)
            mesh.addTriangle(c, a[j], a[(j + 1) % a.size()]);
    }
    mesh.orientOutward();
    return mesh;
}

Ring ellipseRing(const Vec3& centre, const Vec3& u, const Vec3& v, float ru, float rv, int n,
                 float phase) {
    Ring ring;
    for (int i = 0; i < n; ++i) {
        float a = phase + 2 * kPi * float(i) / float(n);
        ring.push_back(centre + u * (ru * std::cos(a)) + v * (rv * std::sin(a)));
    }
    return ring;
}

Ring polygonRing(const Vec3& centre, const Vec3& u, const Vec3& v,
                 const std::vector<std::pair<float, float>>& points) {
    Ring ring;
    for (const auto& [a, b] : points)
        ring.push_back(centre + u * a + v * b);
    return ring;
}

Mesh latheX(const std::vector<std::pair<float, float>>& profile, float y, float z, int n,
            float yScale, float phase) {
    std::vector<Ring> rings;
    for (const auto& [x, r] : profile) {
        if (r <= 0)
            rings.push_back({Vec3(x, y, z)});
        else
            rings.push_back(
                ellipseRing(Vec3(x, y, z), Vec3(0, 0, 1), Vec3(0, 1, 0), r, r * yScale, n, phase));
    }
    return loft(rings);
}

Ring airfoil(const Vec3& le, const Vec3& chord, const Vec3& up, float thickness) {
    // Upper and lower surfaces as fractions of the chord with their share of the thickness; the
    // trailing edge keeps a sliver of thickness so it lights as an edge, not a blade.
    static const float stations[][2] = {
        {0.0f, 0.0f}, {0.12f, 0.42f}, {0.35f, 0.5f}, {0.7f, 0.32f}, {1.0f, 0.06f}};
    Ring ring;
    for (const auto& s : stations) // upper side, front to back
        ring.push_back(le + chord * s[0] + up * (thickness * s[1]));
    for (int i = 4; i >= 1; --i) // lower side, back to front
        ring.push_back(le + chord * stations[i][0] - up * (thickness * stations[i][1]));
    return ring;
}
