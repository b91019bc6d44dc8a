// SPDX-License-Identifier: MIT
// meshClosure_test.cpp -- which meshes may have their back faces culled: closed, one winding,
// facing out
#include "assets/meshClosure.h"
#include "tests/support/meshFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

Mesh3ds toMesh(const TestMesh& test) {
    Mesh3ds mesh;
    mesh.vertices = test.vertices;
    mesh.normals.assign(test.vertices.size(), Vector3());
    for (const auto& f : test.faces)
        mesh.faces.push_back({{f[0], f[1], f[2]}});
    mesh.vertexCount = int32_t(mesh.vertices.size());
    mesh.faceCount = int32_t(mesh.faces.size());
    return mesh;
}

TestMesh box() {
    return boxMesh({-1, -2, -3}, {1, 2, 3});
}

TestMesh inward() {
    TestMesh m = box();
    for (auto& f : m.faces)
        std::swap(f[1], f[2]);
    return m;
}

TestMesh holed() {
    TestMesh m = box();
    m.faces.pop_back();
    return m;
}

TestMesh oneFaceFlipped() {
    TestMesh m = box();
    std::swap(m.faces[3][1], m.faces[3][2]);
    return m;
}

// Vertex 0 repeated as vertex 8 at the same place, as a seam with a second normal repeats it.
TestMesh seamed() {
    TestMesh m = box();
    m.vertices.push_back(m.vertices[0]);
    for (int f : {4, 8})
        for (auto& corner : m.faces[size_t(f)])
            if (corner == 0)
                corner = 8;
    return m;
}

// The same repeat a hair away: a crack, not a seam.
TestMesh cracked() {
    TestMesh m = seamed();
    m.vertices[8].x += 1e-6f;
    return m;
}

TestMesh folded() {
    TestMesh m = box();
    m.faces[0] = {0, 0, 1};
    return m;
}

// A fin: a third face on one of the box's edges (0-2), with its own far corner.
TestMesh finned() {
    TestMesh m = box();
    m.vertices.push_back(Vector3(-5, 0, -5));
    m.faces.push_back({0, 2, 8});
    m.faces.push_back({2, 0, 8});
    return m;
}

TestMesh twoBoxes() {
    TestMesh m = box();
    const TestMesh other = boxMesh({5, 5, 5}, {6, 6, 6});
    for (const Vector3& v : other.vertices)
        m.vertices.push_back(v);
    for (const auto& f : other.faces)
        m.faces.push_back({uint16_t(f[0] + 8), uint16_t(f[1] + 8), uint16_t(f[2] + 8)});
    return m;
}

struct ClosureCase {
    std::string name;
    TestMesh mesh;
    bool closedOutward;
};

} // namespace

TEST(MeshClosure, OnlyClosedOutwardMeshesMayBeCulled) {
    const std::vector<ClosureCase> cases = {
        {"a box", box(), true},
        {"a box wound inside out", inward(), false},
        {"a box with a face missing", holed(), false},
        {"a box with one face wound the other way", oneFaceFlipped(), false},
        {"a box whose seam repeats a vertex", seamed(), true},
        {"a box with a crack where the seam should be", cracked(), false},
        {"a box with a face folded onto an edge", folded(), false},
        {"a box with a fin on one edge", finned(), false},
        {"two boxes in one mesh", twoBoxes(), true},
        {"no faces", TestMesh{box().vertices, {}}, false},
    };
    for (const ClosureCase& c : cases)
        EXPECT_EQ(isClosedOutwardMesh(toMesh(c.mesh)), c.closedOutward) << c.name;
}

TEST(MeshClosure, ASceneIsClosedWhenEveryMeshWithFacesIs) {
    Scene3ds scene;
    EXPECT_FALSE(isClosedOutwardScene(scene)) << "nothing to draw";
    scene.meshes.push_back(Mesh3ds{}); // a camera: no faces, no say
    scene.meshes.push_back(toMesh(box()));
    EXPECT_TRUE(isClosedOutwardScene(scene));
    scene.meshes.push_back(toMesh(holed()));
    EXPECT_FALSE(isClosedOutwardScene(scene));
}
