// SPDX-License-Identifier: MIT
// fixtures3ds_test.cpp -- the .3ds reader on real-world models, against facts that independent
// readers (lib3ds and a separate chunk walk) computed for each file
#include "assets/Reader3ds.h"
#include "tests/support/paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// A missing or damaged reference makes parse throw, so the test fails instead of passing with
// nothing to compare.
json loadReference() {
    std::ifstream in(fixturesDir() + "/3ds/reference.json");
    return json::parse(in);
}

// The reference gives vertices as stored; the game turns (x, y, z) into (x, z, -y).
Vector3 turned(const json& stored) {
    // For example, a stored (1, 2, 3) becomes (1, 3, -2).
    return {stored[0].get<float>(), stored[2].get<float>(), -stored[1].get<float>()};
}

// Faces hold indices into the vertices, so unlike the positions they are compared as stored,
// without turning.
void expectFace(const Face3ds& face, const json& expected, const std::string& what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(face.vertex[i], expected[i].get<int>()) << what << " index " << i;
}

// The materials as the game keeps them: in file order, less the one a file puts first in its
// editor data, which the game skips whatever it is.
json gameMaterials(const json& chunks) {
    // A copy, because the first entry may be erased and the reference itself must stay whole.
    json materials = chunks["materials"];
    if (chunks["editor_first_child"] == "0xAFFF" && !materials.empty())
        materials.erase(materials.begin());
    return materials;
}

// The first of several equal names wins. The pointer leads into the list, so the list must outlive
// it.
const json* findByName(const json& list, const std::string& name) {
    for (const json& item : list)
        if (item["name"] == name)
            return &item;
    return nullptr;
}

// The material index the game gives a mesh: the first material of that name (materials come
// before the meshes in these files), -1 for none, 0 for a mesh without groups.
int expectedMaterialIndex(const json& groups, const json& materials) {
    if (groups.empty())
        return 0;
    // The last group decides: a mesh with groups A then B, in a file with materials A and B, gets
    // 1.
    const std::string name = groups.back()["name"];
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i]["name"] == name)
            return int(i);
    // This also covers a name whose material was dropped by gameMaterials.
    return -1;
}

// One textured material among all the groups is enough, whereas the material index looks at the
// last group only. A texture that is absent, null or empty counts as none.
bool expectedHasTexture(const json& groups, const json& materials) {
    for (const json& group : groups)
        if (const json* m = findByName(materials, group["name"]))
            if (m->contains("texture") && !(*m)["texture"].is_null() && (*m)["texture"] != "")
                return true;
    return false;
}

// The ASSERT macros return from this function only, so after a fatal mismatch the caller still
// goes on to the next file.
void compareWithReference(const json& entry) {
    const std::string file = entry["file"];
    const std::string path = fixturesDir() + "/3ds/" + file;
    std::vector<std::string> messages;
    // Messages are gathered rather than shown, so that their number and text can be checked below.
    Reader3ds reader([&messages](const char* text, const char*) { messages.push_back(text); });
    Scene3ds scene;
    const bool loaded = reader.load(scene, path.c_str());

    const json& chunks = entry["chunks"];
    // A file is valid only if the chunk walk found a main chunk with the id 0x4D4D. Any other must
    // be refused.
    const bool valid = !chunks["main"].is_null() && chunks["main"]["id"] == "0x4D4D";
    ASSERT_EQ(loaded, valid) << file;
    if (!valid) {
        // Exactly one message, naming the path, and a scene left without meshes or materials.
        EXPECT_EQ(messages, std::vector<std::string>{
                                "Unable to load PRIMARY chunk from file: " + path + "!"});
        EXPECT_EQ(scene.meshCount + scene.materialCount, 0);
        return;
    }
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(messages.empty()) << file << ": " << messages.front(); // all are version 3

    const json materials = gameMaterials(chunks);
    // Fatal, because the loop indexes scene.materials by the reference's count.
    ASSERT_EQ(scene.materialCount, int(materials.size())) << file;
    for (size_t i = 0; i < materials.size(); ++i) {
        const json& expected = materials[i];
        const Material3ds& material = scene.materials[i];
        EXPECT_EQ(std::string(material.name), expected["name"].get<std::string>()) << file;
        const std::string texture = expected.contains("texture") && !expected["texture"].is_null()
                                        ? expected["texture"]
                                        : "";
        EXPECT_EQ(std::string(material.textureFile), texture) << file << " material " << i;
        // Only the first colour subchunk counts, by its first three values. A material without any
        // is expected to be black, 0 in each channel.
        const json& colours = expected["colour_subchunks"];
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(int(material.colour[c]),
                      colours.empty() ? 0 : colours[0]["first3"][c].get<int>())
                << file << " material " << i << " channel " << c;
    }

    const json& objects = chunks["object_chunks"];
    ASSERT_EQ(scene.meshCount, int(objects.size())) << file;
    // A separate index, because the walk's "meshes" hold trimesh objects only, while
    // "object_chunks" lists the others too. With trimesh, other, trimesh, the third object pairs
    // with meshes[1].
    size_t trimesh = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const Mesh3ds& mesh = scene.meshes[i];
        const std::string name = objects[i]["name"];
        const std::string what = file + " mesh " + name;
        EXPECT_EQ(std::string(mesh.name), name) << file;
        // An object of another kind still takes a place in scene.meshes, but stays empty with
        // material index 0.
        if (objects[i]["kind"] != "trimesh") {
            EXPECT_EQ(mesh.vertexCount + mesh.faceCount + mesh.texCoordCount, 0) << what;
            EXPECT_EQ(mesh.materialIndex, 0) << what;
            continue;
        }
        const json& walked = chunks["meshes"][trimesh++];
        // The names show that the two lists are still in step; if not, the counts below would be
        // compared with the wrong mesh.
        ASSERT_EQ(walked["name"], name) << what;
        EXPECT_EQ(mesh.vertexCount, walked["vertices"].get<int>()) << what;
        EXPECT_EQ(mesh.faceCount, walked["faces"].get<int>()) << what;
        EXPECT_EQ(mesh.texCoordCount,
                  walked["texcoords"].is_null() ? 0 : walked["texcoords"].get<int>())
            << what;
        EXPECT_EQ(mesh.materialIndex, expectedMaterialIndex(walked["material_groups"], materials))
            << what;
        EXPECT_EQ(mesh.hasTexture, expectedHasTexture(walked["material_groups"], materials))
            << what;
        // One normal for each vertex, not for each face.
        EXPECT_EQ(mesh.normals.size(), mesh.vertices.size()) << what;

        const json* lib3ds = findByName(entry["lib3ds"]["meshes"], name);
        ASSERT_NE(lib3ds, nullptr) << what;
        // front() and back() below are undefined on an empty vector, so these two checks have to
        // stop the function.
        ASSERT_GT(mesh.vertexCount, 0) << what;
        ASSERT_GT(mesh.faceCount, 0) << what;
        // Exact equality is right here: turning only reorders and negates the coordinates, which
        // loses no precision.
        EXPECT_EQ(mesh.vertices.front(), turned((*lib3ds)["first_vertex"])) << what;
        EXPECT_EQ(mesh.vertices.back(), turned((*lib3ds)["last_vertex"])) << what;
        expectFace(mesh.faces.front(), (*lib3ds)["first_face"], what + " first face");
        expectFace(mesh.faces.back(), (*lib3ds)["last_face"], what + " last face");
    }
}

} // namespace

TEST(Fixtures3ds, EveryModelReadsAsTheReferenceSays) {
    SKIP_WITHOUT_FIXTURES();
    const json reference = loadReference();
    // A lower bound, so that a shortened reference cannot pass by comparing next to nothing.
    ASSERT_GE(reference["files"].size(), 24u);
    for (const json& entry : reference["files"]) {
        // Adds the file's name to every failure reported inside compareWithReference, also to
        // those that do not print it.
        SCOPED_TRACE(entry["file"].get<std::string>());
        compareWithReference(entry);
    }
}

// One model whose material the game loses: its editor data starts with the material.
TEST(Fixtures3ds, MaterialInTheEditorsFirstPlaceIsLost) {
    SKIP_WITHOUT_FIXTURES();
    const std::string path = fixturesDir() + "/3ds/assimp-nonbsd-mp5_sil.3ds";
    Reader3ds reader([](const char*, const char*) {});
    Scene3ds scene;
    ASSERT_TRUE(reader.load(scene, path.c_str()));
    EXPECT_EQ(scene.materialCount, 0);
    ASSERT_EQ(scene.meshCount, 1);
    // The mesh still names its material, but the name is not found any more: -1, and not the 0 of
    // a mesh without groups.
    EXPECT_EQ(scene.meshes[0].materialIndex, -1);
    EXPECT_FALSE(scene.meshes[0].hasTexture);
}

// The largest model: 31,460 faces, its normals all of unit length where they have a direction.
TEST(Fixtures3ds, LargeModelGetsUnitNormals) {
    SKIP_WITHOUT_FIXTURES();
    const std::string path = fixturesDir() + "/3ds/assimp-nonbsd-pyramob.3DS";
    Reader3ds reader([](const char*, const char*) {});
    Scene3ds scene;
    ASSERT_TRUE(reader.load(scene, path.c_str()));
    // Zero normals are skipped in the loop because they have no length to check. The count makes
    // sure that enough others were really tested.
    int withDirection = 0;
    for (const Mesh3ds& mesh : scene.meshes)
        for (const Vector3& n : mesh.normals)
            if (n != Vector3(0, 0, 0)) {
                EXPECT_NEAR(length(n), 1, 1e-5);
                ++withDirection;
            }
    EXPECT_GT(withDirection, 18000);
}
