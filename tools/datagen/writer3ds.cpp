// SPDX-License-Identifier: MIT
// writer3ds.cpp -- chunk tree building with back-patched lengths, little-endian throughout
#include "writer3ds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

class ChunkWriter {
  public:
    size_t begin(uint16_t id) { // opens a chunk; its length is written by end()
        u16(id);
        size_t at = bytes.size();
        u32(0);
        return at;
    }
    void end(size_t at) {
        uint32_t length = uint32_t(bytes.size() - at + 2);
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(length >> (8 * i));
    }
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v) {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v) {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    void f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void text(const std::string& s) { // with its terminating zero
        bytes.insert(bytes.end(), s.begin(), s.end());
        u8(0);
    }
    std::vector<uint8_t> bytes;
};

void writeColour(ChunkWriter& w, uint16_t id, const uint8_t rgb[3]) {
    size_t c = w.begin(id);
    size_t sub = w.begin(0x0011); // 24-bit colour
    w.u8(rgb[0]);
    w.u8(rgb[1]);
    w.u8(rgb[2]);
    w.end(sub);
    w.end(c);
}

void writeMaterial(ChunkWriter& w, const ModelMaterial& m) {
    size_t mat = w.begin(0xAFFF);
    size_t name = w.begin(0xA000);
    w.text(m.name);
    w.end(name);
    const uint8_t ambient[3] = {uint8_t(m.colour[0] / 3), uint8_t(m.colour[1] / 3),
                                uint8_t(m.colour[2] / 3)};
    const uint8_t specular[3] = {200, 200, 200};
    writeColour(w, 0xA010, ambient);
    writeColour(w, 0xA020, m.colour);
    writeColour(w, 0xA030, specular);
    if (!m.textureFile.empty()) {
        size_t map = w.begin(0xA200);
        size_t amount = w.begin(0x0030); // map strength, percent
        w.u16(100);
        w.end(amount);
        size_t file = w.begin(0xA300);
        w.text(m.textureFile);
        w.end(file);
        w.end(map);
    }
    w.end(mat);
}

void writeObject(ChunkWriter& w, const Mesh& mesh, const std::string& objectName,
                 const std::string& materialName) {
    size_t object = w.begin(0x4000);
    w.text(objectName);
    size_t triMesh = w.begin(0x4100);

    size_t points = w.begin(0x4110);
    w.u16(uint16_t(mesh.vertices.size()));
    for (const Vec3& p : mesh.vertices) { // game (x, y, z) is stored as (x, -z, y)
        w.f32(p.x);
        w.f32(-p.z);
        w.f32(p.y);
    }
    w.end(points);

    // Map coordinates: a projection from above over the model's box, for tools that use them
    // (the game gives every triangle the same corner of its image instead).
    Vec3 lo = mesh.vertices[0], hi = lo;
    for (const Vec3& p : mesh.vertices) {
        lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    float span = std::max(std::max(hi.x - lo.x, hi.z - lo.z), 1e-6f);
    size_t uv = w.begin(0x4140);
    w.u16(uint16_t(mesh.vertices.size()));
    for (const Vec3& p : mesh.vertices) {
        w.f32((p.x - lo.x) / span);
        w.f32((p.z - lo.z) / span);
    }
    w.end(uv);

    size_t axes = w.begin(0x4160); // identity local axes, origin at 0
    const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (float v : identity)
        w.f32(v);
    w.end(axes);

    size_t faces = w.begin(0x4120);
    w.u16(uint16_t(mesh.triangles.size()));
    for (const Triangle& t : mesh.triangles) {
        for (int v : t.v)
            w.u16(uint16_t(v));
        w.u16(0x0007); // all three edges visible
    }
    size_t group = w.begin(0x4130);
    w.text(materialName);
    w.u16(uint16_t(mesh.triangles.size()));
    for (size_t i = 0; i < mesh.triangles.size(); ++i)
        w.u16(uint16_t(i));
    w.end(group);
    w.end(faces);

    w.end(triMesh);
    w.end(object);
}

} // namespace

bool write3ds(const std::string& path, const Mesh& mesh, const std::string& objectName,
              const ModelMaterial& material) {
    if (mesh.vertices.empty() || mesh.vertices.size() > 65535 || mesh.triangles.size() > 65535) {
        std::fprintf(stderr,
                     "skarvion_datagen: %s: a mesh of %zu vertices and %zu faces does not fit\n",
                     path.c_str(), mesh.vertices.size(), mesh.triangles.size());
        return false;
    }
    ChunkWriter w;
    size_t main = w.begin(0x4D4D);
    size_t version = w.begin(0x0002);
    w.u32(3);
    w.end(version);
    size_t editor = w.begin(0x3D3D);
    size_t meshVersion = w.begin(0x3D3E); // must come first: the game's reader skips it unread
    w.u32(3);
    w.end(meshVersion);
    size_t scale = w.begin(0x0100); // master scale: one unit per unit
    w.f32(1.0f);
    w.end(scale);
    writeMaterial(w, material); // before the object, so its face group finds the material
    writeObject(w, mesh, objectName, material.name);
    w.end(editor);
    w.end(main);

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "skarvion_datagen: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(w.bytes.data(), 1, w.bytes.size(), file) == w.bytes.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "skarvion_datagen: writing %s failed\n", path.c_str());
    return ok;
}
