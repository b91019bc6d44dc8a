// SPDX-License-Identifier: MIT
// meshFile.h -- small .3ds files built byte by byte, written where a test needs them
#pragma once

#include "scene/Vector3.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// One triangle mesh, its vertices in the game's axes (the file stores (x, -z, y) for them).
struct TestMesh {
    std::vector<Vector3> vertices;
    std::vector<std::array<uint16_t, 3>> faces; // vertex indices, counter-clockwise from outside
};

namespace meshfile {

inline void putU16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8);
}

inline void putU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

inline void putFloat(std::string& out, float value) {
    uint32_t bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    putU32(out, bits);
}

// A chunk: the 6-byte header (id, length including the header), then body.
inline std::string chunk(uint16_t id, const std::string& body) {
    std::string out;
    putU16(out, id);
    putU32(out, static_cast<uint32_t>(body.size() + 6));
    return out + body;
}

inline std::string meshChunk(const TestMesh& mesh, const std::string& name) {
    std::string vertices;
    putU16(vertices, static_cast<uint16_t>(mesh.vertices.size()));
    for (const Vector3& v : mesh.vertices) { // game (x, y, z) is stored as (x, -z, y)
        putFloat(vertices, v.x);
        putFloat(vertices, -v.z);
        putFloat(vertices, v.y);
    }
    std::string faces;
    putU16(faces, static_cast<uint16_t>(mesh.faces.size()));
    for (const auto& face : mesh.faces) {
        for (uint16_t index : face)
            putU16(faces, index);
        putU16(faces, 0); // edge flags
    }
    const std::string triangles = chunk(0x4100, chunk(0x4110, vertices) + chunk(0x4120, faces));
    return chunk(0x4000, name + std::string(1, '\0') + triangles);
}

} // namespace meshfile

// A whole .3ds file with these meshes and, when asked, one material before them.
inline std::string meshFileBytes(const std::vector<TestMesh>& meshes, bool withMaterial = false) {
    using namespace meshfile;
    std::string version;
    putU32(version, 3);
    std::string editor = chunk(0x3D3E, version); // the editor block's first chunk is skipped
    if (withMaterial)
        editor += chunk(0xAFFF, chunk(0xA000, std::string("hull") + '\0'));
    for (size_t i = 0; i < meshes.size(); ++i)
        editor += meshChunk(meshes[i], "mesh" + std::to_string(i));
    return chunk(0x4D4D, chunk(0x3D3D, editor));
}

// The eight corners of the box lo..hi, with its twelve outward-facing triangles.
inline TestMesh boxMesh(const Vector3& lo, const Vector3& hi) {
    TestMesh box;
    for (int i = 0; i < 8; ++i)
        box.vertices.push_back(
            Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
    box.faces = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                 {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    return box;
}

// While it lives, message boxes (a model file that does not load shows one) only write their
// standard-error line: with no DISPLAY no dialog opens and waits for a click that never comes.
class NoDialogs {
  public:
    NoDialogs() {
        if (const char* display = std::getenv("DISPLAY"))
            saved_ = display, had_ = true;
        unsetenv("DISPLAY");
    }
    ~NoDialogs() {
        if (had_)
            setenv("DISPLAY", saved_.c_str(), 1);
    }
    NoDialogs(const NoDialogs&) = delete;
    NoDialogs& operator=(const NoDialogs&) = delete;

  private:
    std::string saved_;
    bool had_ = false;
};

// Writes bytes to the file at path, making its folders; false when it cannot.
inline bool writeBytes(const std::string& path, const std::string& bytes) {
    const std::filesystem::path target = path;
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    std::ofstream out(target, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}
