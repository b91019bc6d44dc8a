// SPDX-License-Identifier: MIT
// inspect3ds.cpp -- a Scene3ds written out as JSON
#include "tools/inspect/inspect3ds.h"

#include "assets/Reader3ds.h"
#include "tools/inspect/inspectModel.h"

using json = nlohmann::ordered_json;

namespace {

// Loads one model through Reader3ds and turns the resulting scene into a JSON object. The reader's
// messages are gathered while it loads; the meshes and materials are then converted one by one,
// and modelJson adds the measures of the same scene.
json vertexJson(const Vector3& v) {
    return json::array({v.x, v.y, v.z});
}

json faceJson(const Face3ds& face) {
    return json::array({face.vertex[0], face.vertex[1], face.vertex[2]});
}

json meshJson(const Mesh3ds& mesh) {
    // front() and back() must not be called on an empty vector, so a mesh without vertices or
    // faces reports null for its first and last entries.
    const bool anyVertex = !mesh.vertices.empty(), anyFace = !mesh.faces.empty();
    return {
        {"name", mesh.name},
        {"vertices", mesh.vertexCount},
        {"faces", mesh.faceCount},
        {"texCoords", mesh.texCoordCount},
        {"materialIndex", mesh.materialIndex},
        {"hasTexture", mesh.hasTexture},
        {"firstVertex", anyVertex ? vertexJson(mesh.vertices.front()) : json(nullptr)},
        {"lastVertex", anyVertex ? vertexJson(mesh.vertices.back()) : json(nullptr)},
        {"firstFace", anyFace ? faceJson(mesh.faces.front()) : json(nullptr)},
        {"lastFace", anyFace ? faceJson(mesh.faces.back()) : json(nullptr)},
    };
}

json materialJson(const Material3ds& material) {
    return {
        {"name", material.name},
        {"colour", json::array({material.colour[0], material.colour[1], material.colour[2]})},
        {"textureFile", material.textureFile},
    };
}

} // namespace

json inspect3ds(const std::string& path) {
    json messages = json::array();
    // The callback holds a reference to messages, so the array is declared before the reader and
    // outlives it. The callback's second argument is dropped.
    Reader3ds reader([&messages](const char* text, const char*) { messages.push_back(text); });
    Scene3ds scene;
    // A failed load does not return early: whatever the scene holds at that point is still listed,
    // with "loaded" false beside it.
    const bool loaded = reader.load(scene, path.c_str());

    json meshes = json::array(), materials = json::array();
    for (const Mesh3ds& mesh : scene.meshes)
        meshes.push_back(meshJson(mesh));
    for (const Material3ds& material : scene.materials)
        materials.push_back(materialJson(material));
    return {{"file", path},
            {"kind", "3ds"},
            {"loaded", loaded},
            {"messages", messages},
            {"meshes", meshes},
            {"materials", materials},
            {"model", modelJson(scene)}};
}
