// SPDX-License-Identifier: MIT
// reader3ds.cpp -- fuzz target: any bytes as a .3ds model, in memory and through the game's loader,
// then measured as Model3ds measures it
#include "assets/Reader3ds.h"
#include "assets/modelMeasure.h"
#include "fuzz/fuzzCheck.h"
#include "fuzz/memoryFile.h"

#include <cmath>
#include <cstring>

namespace {

bool nulTerminated(const char (&field)[kName3dsSize]) {
    return std::memchr(field, '\0', sizeof field) != nullptr;
}

// What Model3ds relies on when it draws: every face names existing vertices, every vertex has a
// normal, the counts match the lists.
void checkScene(const Scene3ds& scene) {
    FUZZ_CHECK(scene.meshCount == int32_t(scene.meshes.size()));
    FUZZ_CHECK(scene.materialCount == int32_t(scene.materials.size()));
    for (const Mesh3ds& mesh : scene.meshes) {
        FUZZ_CHECK(mesh.vertexCount == int32_t(mesh.vertices.size()));
        FUZZ_CHECK(mesh.normals.size() == mesh.vertices.size());
        FUZZ_CHECK(mesh.faceCount == int32_t(mesh.faces.size()));
        FUZZ_CHECK(mesh.texCoordCount == int32_t(mesh.texCoords.size()));
        FUZZ_CHECK(mesh.vertexCount <= 65535 && mesh.faceCount <= 65535);
        FUZZ_CHECK(mesh.materialIndex >= -1 && mesh.materialIndex < 1 + scene.materialCount);
        FUZZ_CHECK(nulTerminated(mesh.name));
        for (const Face3ds& face : mesh.faces)
            for (int32_t index : face.vertex)
                FUZZ_CHECK(index >= 0 && index < mesh.vertexCount);
    }
    for (const Material3ds& material : scene.materials)
        FUZZ_CHECK(nulTerminated(material.name) && nulTerminated(material.textureFile));
}

bool sameBytes(const void* a, const void* b, size_t size) {
    return size == 0 || std::memcmp(a, b, size) == 0; // bytes, so NaN coordinates compare too
}

template <typename T> bool sameList(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && sameBytes(a.data(), b.data(), a.size() * sizeof(T));
}

bool sameScene(const Scene3ds& a, const Scene3ds& b) {
    if (a.meshCount != b.meshCount || a.materialCount != b.materialCount)
        return false;
    for (size_t i = 0; i < a.meshes.size(); ++i) {
        const Mesh3ds& m = a.meshes[i];
        const Mesh3ds& n = b.meshes[i];
        if (m.materialIndex != n.materialIndex || m.hasTexture != n.hasTexture ||
            std::strcmp(m.name, n.name) != 0 || !sameList(m.vertices, n.vertices) ||
            !sameList(m.normals, n.normals) || !sameList(m.faces, n.faces) ||
            !sameList(m.texCoords, n.texCoords))
            return false;
    }
    for (size_t i = 0; i < a.materials.size(); ++i) {
        const Material3ds& m = a.materials[i];
        const Material3ds& n = b.materials[i];
        if (std::strcmp(m.name, n.name) != 0 || std::strcmp(m.textureFile, n.textureFile) != 0 ||
            !sameBytes(m.colour, n.colour, sizeof m.colour))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MessageSink sink = [](const char* text, const char* caption) {
        FUZZ_CHECK(text && caption);
        FUZZ_CHECK(std::strcmp(caption, "Error") == 0 || std::strcmp(caption, "Warning") == 0);
    };

    Scene3ds scene;
    const bool parsed = parse3ds(scene, data, size, "input.3ds", sink);
    checkScene(scene);
    if (!parsed)
        FUZZ_CHECK(scene.meshes.empty() && scene.materials.empty());

    // Model3ds measures the scene and scales it; a scale the view can use must come out.
    const ModelMeasure measure = measureScene(scene);
    const float scale = modelScale(1, measure.extent);
    FUZZ_CHECK(scale > 0);

    // The game reads the file through Reader3ds::load: the same scene must come out of it.
    MemoryFile file(data, size);
    if (file.ok()) {
        Scene3ds loaded;
        Reader3ds reader(sink);
        FUZZ_CHECK(reader.load(loaded, file.path()) == parsed);
        FUZZ_CHECK(sameScene(scene, loaded));
    }
    return 0;
}
