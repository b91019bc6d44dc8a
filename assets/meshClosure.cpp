// SPDX-License-Identifier: MIT
// meshClosure.cpp -- the closed-and-consistently-wound test: directed edges sorted and paired
#include "assets/meshClosure.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

uint64_t edgeKey(int32_t from, int32_t to) {
    return uint64_t(uint32_t(from)) << 32 | uint32_t(to);
}

// Six times the volume the faces enclose: positive when they wind counter-clockwise seen from
// outside. Summed in double, so a large mesh's rounding cannot flip a clear sign.
double sixfoldVolume(const Mesh3ds& mesh) {
    double sum = 0;
    for (const Face3ds& face : mesh.faces) {
        const Vector3& a = mesh.vertices[size_t(face.vertex[0])];
        const Vector3& b = mesh.vertices[size_t(face.vertex[1])];
        const Vector3& c = mesh.vertices[size_t(face.vertex[2])];
        sum += double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) +
               double(a.y) * (double(b.z) * c.x - double(b.x) * c.z) +
               double(a.z) * (double(b.x) * c.y - double(b.y) * c.x);
    }
    return sum;
}

// For each vertex, the first vertex at exactly the same position: a seam that repeats a vertex
// (for another normal or texture corner) still joins the faces on either side.
std::vector<int32_t> weldedIndices(const Mesh3ds& mesh) {
    std::vector<int32_t> order(mesh.vertices.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int32_t(i);
    const auto before = [&mesh](int32_t a, int32_t b) {
        const Vector3 &p = mesh.vertices[size_t(a)], &q = mesh.vertices[size_t(b)];
        if (p.x != q.x)
            return p.x < q.x;
        if (p.y != q.y)
            return p.y < q.y;
        if (p.z != q.z)
            return p.z < q.z;
        return a < b;
    };
    std::sort(order.begin(), order.end(), before);
    std::vector<int32_t> welded(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const bool samePlace =
            i > 0 && mesh.vertices[size_t(order[i])] == mesh.vertices[size_t(order[i - 1])];
        welded[size_t(order[i])] = samePlace ? welded[size_t(order[i - 1])] : order[i];
    }
    return welded;
}

} // namespace

bool isClosedOutwardMesh(const Mesh3ds& mesh) {
    if (mesh.faces.empty())
        return false;
    const std::vector<int32_t> welded = weldedIndices(mesh);
    std::vector<uint64_t> edges;
    edges.reserve(mesh.faces.size() * 3);
    for (const Face3ds& face : mesh.faces)
        for (int corner = 0; corner < 3; ++corner) {
            const int32_t from = welded[size_t(face.vertex[corner])];
            const int32_t to = welded[size_t(face.vertex[(corner + 1) % 3])];
            if (from == to)
                return false; // a face folded onto an edge or a point
            edges.push_back(edgeKey(from, to));
        }
    std::sort(edges.begin(), edges.end());
    // Each directed edge once (a second use in the same direction is a face wound the other way,
    // or a third face on the edge), and its reverse among them.
    if (std::adjacent_find(edges.begin(), edges.end()) != edges.end())
        return false;
    for (const uint64_t edge : edges) {
        const uint64_t reverse = edge << 32 | edge >> 32;
        if (!std::binary_search(edges.begin(), edges.end(), reverse))
            return false;
    }
    return sixfoldVolume(mesh) > 0;
}

bool isClosedOutwardScene(const Scene3ds& scene) {
    bool anyFaces = false;
    for (const Mesh3ds& mesh : scene.meshes) {
        if (mesh.faces.empty())
            continue; // cameras, lights and empty objects draw nothing
        if (!isClosedOutwardMesh(mesh))
            return false;
        anyFaces = true;
    }
    return anyFaces;
}
