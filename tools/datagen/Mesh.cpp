// SPDX-License-Identifier: MIT
// Mesh.cpp -- building, orienting and crease-splitting the generator's triangle meshes
#include "Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>
#include <utility>

// Builds indexed triangle meshes, turns their faces outward and readies them for shading.
// addVertex hands back the index that addTriangle and addQuad take, so triangles that share an
// edge share its two indices. The order of a triangle's corners says which side is outside:
// signedVolume reads it, and orientOutward and mirroredZ reverse it. splitCreases finds
// neighbouring faces by index and so has to run while vertices are still shared, whereas isClosed
// compares positions and also works on a mesh that has been split.
int Mesh::addVertex(const Vec3& p) {
    vertices.push_back(p);
    return int(vertices.size()) - 1;
}

void Mesh::addTriangle(int a, int b, int c) {
    triangles.push_back({{a, b, c}});
}

// Corners 0, 1, 2, 3 give (2, 0, 1) and (0, 2, 3). The diagonal runs 2 to 0 in one triangle and 0
// to 2 in the other, the opposite directions isClosed asks for.
void Mesh::addQuad(int a, int b, int c, int d) {
    addTriangle(c, a, b);
    addTriangle(a, c, d);
}

void Mesh::append(const Mesh& other) {
    // Must be read before the insert. With 8 vertices already here, index 0 of the other mesh
    // becomes 8.
    int base = int(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (Triangle t : other.triangles) {
        for (int& v : t.v)
            v += base;
        triangles.push_back(t);
    }
}

double Mesh::signedVolume() const {
    double sum = 0;
    for (const Triangle& t : triangles) {
        const Vec3 &a = vertices[t.v[0]], &b = vertices[t.v[1]], &c = vertices[t.v[2]];
        // Six times the signed volume of the tetrahedron from the origin to this triangle. Over a
        // closed mesh the parts outside the surface cancel, so the origin may lie anywhere.
        sum += double(dot(a, cross(b, c)));
    }
    return sum / 6.0;
}

void Mesh::orientOutward() {
    if (signedVolume() >= 0)
        return;
    for (Triangle& t : triangles)
        std::swap(t.v[0], t.v[1]);
}

Mesh Mesh::mirroredZ() const {
    Mesh m = *this;
    for (Vec3& p : m.vertices)
        p.z = -p.z;
    // Negating one axis turns every triangle inside out; swapping two corners turns it back.
    for (Triangle& t : m.triangles)
        std::swap(t.v[0], t.v[1]);
    return m;
}

static Vec3 faceNormal(const Mesh& m, const Triangle& t) {
    const Vec3 &a = m.vertices[t.v[0]], &b = m.vertices[t.v[1]], &c = m.vertices[t.v[2]];
    return normalize(cross(b - a, c - a));
}

// Union-find over the faces around one vertex.
static int findRoot(std::vector<int>& parent, int i) {
    // Each step also points a node at its grandparent, which shortens the chain for later lookups.
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

// Groups the faces around each vertex and emits one copy of the vertex per group. At a cube's
// corner, with a limit of 28 degrees, the three sides get a copy each, while the two triangles of
// one side share theirs. A vertex without faces is dropped.
Mesh splitCreases(const Mesh& mesh, float creaseDegrees) {
    // A smaller angle has a larger cosine, hence the >= below; 28 degrees gives about 0.883.
    const float cosLimit = std::cos(creaseDegrees * kPi / 180.0f);
    const size_t faceCount = mesh.triangles.size();
    std::vector<Vec3> normals(faceCount);
    std::vector<std::vector<int>> facesOf(mesh.vertices.size());
    for (size_t f = 0; f < faceCount; ++f) {
        normals[f] = faceNormal(mesh, mesh.triangles[f]);
        for (int v : mesh.triangles[f].v)
            facesOf[v].push_back(int(f));
    }

    Mesh out;
    std::vector<Triangle> corners = mesh.triangles; // corners renumbered into `out`
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        const std::vector<int>& around = facesOf[v];
        std::vector<int> parent(around.size());
        std::iota(parent.begin(), parent.end(), 0);
        // Two faces around v are smooth neighbours when they share an edge at v and their
        // normals are closer than the crease angle.
        for (size_t i = 0; i < around.size(); ++i)
            for (size_t j = i + 1; j < around.size(); ++j) {
                const Triangle &a = mesh.triangles[around[i]], &b = mesh.triangles[around[j]];
                int shared = 0;
                for (int p : a.v)
                    for (int q : b.v)
                        shared += (p == q && p != int(v)) ? 1 : 0;
                // Links chain: with a limit of 28 degrees, faces at 0, 20 and 40 degrees end in
                // one group although the outer two differ by 40.
                if (shared > 0 && dot(normals[around[i]], normals[around[j]]) >= cosLimit)
                    parent[findRoot(parent, int(i))] = findRoot(parent, int(j));
            }
        std::map<int, int> vertexOfGroup;
        for (size_t i = 0; i < around.size(); ++i) {
            int group = findRoot(parent, int(i));
            auto found = vertexOfGroup.find(group);
            int nv = found != vertexOfGroup.end()
                         ? found->second
                         : (vertexOfGroup[group] = out.addVertex(mesh.vertices[v]));
            Triangle& t = corners[around[i]];
            // Compares with the input's indices, because t may already hold new numbers that
            // happen to equal v.
            for (int k = 0; k < 3; ++k)
                if (mesh.triangles[around[i]].v[k] == int(v))
                    t.v[k] = nv;
        }
    }
    out.triangles = corners;
    return out;
}

bool isClosed(const Mesh& mesh) {
    std::map<std::tuple<float, float, float>, int> weld;
    std::vector<int> id(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3& p = mesh.vertices[i];
        // emplace keeps an existing entry, so a repeated position yields the first id. Only
        // exactly equal coordinates weld.
        id[i] = weld.emplace(std::make_tuple(p.x, p.y, p.z), int(weld.size())).first->second;
    }
    std::map<std::pair<int, int>, int> directed;
    for (const Triangle& t : mesh.triangles)
        for (int k = 0; k < 3; ++k) {
            int a = id[t.v[k]], b = id[t.v[(k + 1) % 3]];
            if (a == b)
                return false;
            ++directed[{a, b}];
        }
    // A count above 1 means two triangles run the edge the same way; a missing reverse means a
    // hole. A mesh without triangles passes.
    for (const auto& [edge, count] : directed) {
        auto back = directed.find({edge.second, edge.first});
        if (count != 1 || back == directed.end() || back->second != 1)
            return false;
    }
    return true;
}
