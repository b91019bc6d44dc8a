// SPDX-License-Identifier: MIT
// models_test.cpp -- the .3ds models: chunk layout, lib3ds agreement, closed outward meshes
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include <gtest/gtest.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include "dataFolder.h"

namespace {

// A node of the tree parseChunks builds. The offsets are absolute positions in the file's byte
// buffer, not relative to the parent, so the tree means something only together with that buffer.
// A chunk of length 10 at offset 100 has begin 100, data 106 and end 110.
struct Chunk {
    uint16_t id = 0;
    size_t begin = 0, end = 0; // whole chunk, header included
    size_t data = 0;           // where its own data starts, after the header
    std::vector<Chunk> children;
};

// Little-endian: bytes 34 12 give 0x1234. There is no bounds check, so both bytes must lie inside
// the buffer.
uint16_t u16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}
// The high half is widened before the shift: a uint16_t promotes to signed int, and 0x8000 or more
// shifted by 16 would not fit in it.
uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
    return u16(b, at) | uint32_t(u16(b, at + 2)) << 16;
}

// Bytes of a chunk's own data before its sub-chunks, for the chunks that have both.
size_t leadingData(const std::vector<uint8_t>& b, const Chunk& c) {
    switch (c.id) {
    case 0x4000: { // object name
        size_t n = c.data;
        while (n < c.end && b[n] != 0)
            ++n;
        // The count includes the terminator, so "abc" gives 4. A name with no terminator stops at
        // c.end and gives one byte more than the chunk holds, which parseChunks then rejects.
        return n + 1 - c.data;
    }
    case 0x4120: // face list
        // A 16-bit count, then four 16-bit words a face: three vertex indices and a flag word. Ten
        // faces take 82 bytes, and the sub-chunks follow.
        return 2 + 8 * size_t(u16(b, c.data));
    default:
        return 0;
    }
}

// An id not listed here stays a leaf: its bytes are skipped whole and child() finds nothing in it.
bool hasChildren(uint16_t id) {
    return id == 0x4D4D || id == 0x3D3D || id == 0x4000 || id == 0x4100 || id == 0x4120 ||
           id == 0xAFFF || id == 0xA200 || id == 0xA010 || id == 0xA020 || id == 0xA030;
}

// Parses the chunks in [begin, end) exactly: every length at least 6 and inside its parent, the
// children filling the parent to its last byte.
bool parseChunks(const std::vector<uint8_t>& b, size_t begin, size_t end, std::vector<Chunk>& out) {
    size_t at = begin;
    while (at < end) {
        if (end - at < 6)
            return false;
        Chunk c;
        c.id = u16(b, at);
        uint32_t length = u32(b, at + 2);
        // Comparing with the room left, not with at + length, cannot overflow. The lower bound
        // also guarantees progress, since a length of 0 would leave the loop on the same chunk for
        // ever.
        if (length < 6 || length > end - at)
            return false;
        c.begin = at;
        c.end = at + length;
        c.data = at + 6;
        if (hasChildren(c.id)) {
            size_t lead = leadingData(b, c);
            // The lead is checked first, so the recursion never starts beyond the chunk's end. A
            // lead that fills the chunk exactly leaves an empty range, which parses as no
            // children.
            if (lead > length - 6 || !parseChunks(b, c.data + lead, c.end, c.children))
                return false;
        }
        // Only chunks that parsed completely are added, but after a failure out still holds the
        // earlier siblings, so the result must be checked before the tree is used.
        out.push_back(c);
        at = c.end;
    }
    return true;
}

// Finds the first direct child with the id; it does not search deeper. The pointer goes into
// parent.children and lasts only as long as that vector is left unchanged.
const Chunk* child(const Chunk& parent, uint16_t id) {
    for (const Chunk& c : parent.children)
        if (c.id == id)
            return &c;
    return nullptr;
}

// Stops at the terminator or at end, whichever comes first; the terminator is not part of the
// result.
std::string text(const std::vector<uint8_t>& b, size_t at, size_t end) {
    std::string s;
    while (at < end && b[at] != 0)
        s += char(b[at++]);
    return s;
}

// The face limits are inclusive, and the texture name must match exactly, case included.
struct ModelCase {
    const char* file;
    int minFaces, maxFaces;
    const char* texture; // the material's map
};

const ModelCase kModels[] = {
    {"Models/Attack_Ship.3ds", 200, 1500, "titanium.tga"},
    {"Models/Fighter.3ds", 200, 1500, "titanium.tga"},
    {"Models/X-Wing.3ds", 200, 1500, "titanium.tga"},
    {"Models/Asteroid_1.3ds", 100, 320, "ast01.tga"},
};

struct Vertex {
    float x, y, z;
};

// A model as lib3ds reads it, in the game's axes: a stored (x, y, z) is (x, z, -y) in the game.
struct LoadedMesh {
    std::vector<Vertex> vertices;
    std::vector<std::array<int, 3>> faces;
};

// Appends to mesh, so callers pass an empty one. The texture comes from the first face of a mesh;
// with several meshes the last one that has faces decides. It becomes empty if that face's
// material is not found.
bool loadWithLib3ds(const std::string& path, LoadedMesh& mesh, std::string* texture = nullptr) {
    Lib3dsFile* file = lib3ds_file_load(path.c_str());
    if (!file)
        return false;
    for (Lib3dsMesh* m = file->meshes; m; m = m->next) {
        // Face indices count from each mesh's own first vertex. If 100 vertices are already
        // loaded, index 5 of the next mesh becomes 105.
        int base = int(mesh.vertices.size());
        for (unsigned i = 0; i < m->points; ++i) {
            const float* p = m->pointL[i].pos;
            // This swap with one sign change is a rotation, not a mirroring, so the triangles keep
            // their winding and the volume test below keeps its sign.
            mesh.vertices.push_back({p[0], p[2], -p[1]});
        }
        for (unsigned i = 0; i < m->faces; ++i)
            mesh.faces.push_back({base + m->faceL[i].points[0], base + m->faceL[i].points[1],
                                  base + m->faceL[i].points[2]});
        if (texture && m->faces > 0) {
            Lib3dsMaterial* material = lib3ds_file_material_by_name(file, m->faceL[0].material);
            *texture = material ? material->texture1_map.name : "";
        }
    }
    // The texture name was copied into the caller's string above, so nothing returned points into
    // the freed file.
    lib3ds_file_free(file);
    return true;
}

} // namespace

TEST(Models, ChunksAreLaidOutAsTheGameAndOtherToolsReadThem) {
    for (const ModelCase& model : kModels) {
        SCOPED_TRACE(model.file);
        std::vector<uint8_t> b = readBytes(gameFile(model.file));
        std::vector<Chunk> top;
        ASSERT_TRUE(parseChunks(b, 0, b.size(), top)) << "chunk lengths do not nest";
        ASSERT_EQ(top.size(), 1u);
        const Chunk& main = top[0];
        ASSERT_EQ(main.id, 0x4D4D);
        ASSERT_GE(main.children.size(), 2u);
        EXPECT_EQ(main.children[0].id, 0x0002);
        EXPECT_EQ(u32(b, main.children[0].data), 3u) << "version";
        const Chunk* editor = child(main, 0x3D3D);
        ASSERT_NE(editor, nullptr);
        // The game's reader skips the editor chunk's first child unread: it must be the mesh
        // version.
        ASSERT_FALSE(editor->children.empty());
        EXPECT_EQ(editor->children[0].id, 0x3D3E);

        std::vector<std::string> materials;
        const Chunk* object = nullptr;
        for (const Chunk& c : editor->children) {
            if (c.id == 0xAFFF) {
                // Holds only while no object has been met, which forces every material to come
                // before the object.
                EXPECT_EQ(object, nullptr)
                    << "a material after the object is not found by its faces";
                const Chunk* name = child(c, 0xA000);
                ASSERT_NE(name, nullptr);
                materials.push_back(text(b, name->data, name->end));
                const Chunk* diffuse = child(c, 0xA020);
                ASSERT_NE(diffuse, nullptr);
                ASSERT_EQ(diffuse->children.size(), 1u);
                EXPECT_EQ(diffuse->children[0].end - diffuse->children[0].data, 3u)
                    << "24-bit colour";
                const Chunk* map = child(c, 0xA200);
                ASSERT_NE(map, nullptr);
                const Chunk* mapFile = child(*map, 0xA300);
                ASSERT_NE(mapFile, nullptr);
                EXPECT_EQ(text(b, mapFile->data, mapFile->end), model.texture);
            }
            if (c.id == 0x4000) {
                EXPECT_EQ(object, nullptr) << "one object a file";
                // Stays valid because the tree is not modified after parsing.
                object = &c;
            }
        }
        ASSERT_NE(object, nullptr);
        const Chunk* triMesh = child(*object, 0x4100);
        ASSERT_NE(triMesh, nullptr);
        const Chunk* points = child(*triMesh, 0x4110);
        const Chunk* faces = child(*triMesh, 0x4120);
        const Chunk* mapping = child(*triMesh, 0x4140);
        ASSERT_TRUE(points && faces && mapping);
        const uint16_t vertexCount = u16(b, points->data), faceCount = u16(b, faces->data);
        // A 16-bit count, then three 4-byte floats a vertex: 100 vertices take 1202 bytes.
        EXPECT_EQ(points->end - points->data, 2 + 12 * size_t(vertexCount));
        EXPECT_EQ(u16(b, mapping->data), vertexCount);
        // Two floats a vertex, so each vertex has its own texture coordinate.
        EXPECT_EQ(mapping->end - mapping->data, 2 + 8 * size_t(vertexCount));
        for (uint16_t f = 0; f < faceCount; ++f)
            for (int k = 0; k < 3; ++k)
                ASSERT_LT(u16(b, faces->data + 2 + 8 * f + 2 * k), vertexCount) << "face " << f;
        const Chunk* group = child(*faces, 0x4130);
        ASSERT_NE(group, nullptr);
        std::string groupMaterial = text(b, group->data, group->end);
        EXPECT_NE(std::find(materials.begin(), materials.end(), groupMaterial), materials.end())
            << "the face group names no material of the file";
        // The count follows the name's terminator, hence the + 1: a four-letter name puts it 5
        // bytes into the data. Only the count is compared, not the face numbers after it.
        EXPECT_EQ(u16(b, group->data + groupMaterial.size() + 1), faceCount)
            << "every face in the group";
        EXPECT_GE(faceCount, model.minFaces);
        EXPECT_LE(faceCount, model.maxFaces);
    }
}

TEST(Models, Lib3dsReadsTheSameVerticesFacesAndTexture) {
    for (const ModelCase& model : kModels) {
        SCOPED_TRACE(model.file);
        std::vector<uint8_t> b = readBytes(gameFile(model.file));
        std::vector<Chunk> top;
        ASSERT_TRUE(parseChunks(b, 0, b.size(), top));
        const Chunk* triMesh = child(*child(*child(top[0], 0x3D3D), 0x4000), 0x4100);
        ASSERT_NE(triMesh, nullptr);
        LoadedMesh mesh;
        std::string texture;
        ASSERT_TRUE(loadWithLib3ds(gameFile(model.file), mesh, &texture)) << "lib3ds refused it";
        // The loaded mesh gathers all of the file's meshes while the raw count is from one, so an
        // extra mesh with vertices would fail here too.
        EXPECT_EQ(mesh.vertices.size(), u16(b, child(*triMesh, 0x4110)->data));
        EXPECT_EQ(mesh.faces.size(), u16(b, child(*triMesh, 0x4120)->data));
        EXPECT_EQ(texture, model.texture);
        for (const Vertex& v : mesh.vertices)
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
}

TEST(Models, MeshesAreClosedAndWoundCounterClockwiseFromOutside) {
    for (const ModelCase& model : kModels) {
        SCOPED_TRACE(model.file);
        LoadedMesh mesh;
        ASSERT_TRUE(loadWithLib3ds(gameFile(model.file), mesh));
        // Hard edges repeat a position in several vertices: weld them first.
        std::map<std::tuple<float, float, float>, int> weld;
        // Maps each vertex index to its welded number. emplace keeps an existing entry, so a
        // repeated position gets the number it was first given. Positions must match exactly;
        // there is no tolerance.
        std::vector<int> id;
        for (const Vertex& v : mesh.vertices)
            id.push_back(
                weld.emplace(std::make_tuple(v.x, v.y, v.z), int(weld.size())).first->second);
        // Counts directed edges: a triangle 1, 2, 3 adds (1,2), (2,3) and (3,1).
        std::map<std::pair<int, int>, int> edges;
        double volume = 0;
        for (const auto& f : mesh.faces) {
            for (int k = 0; k < 3; ++k)
                ++edges[{id[f[k]], id[f[(k + 1) % 3]]}];
            const Vertex &a = mesh.vertices[f[0]], &b = mesh.vertices[f[1]],
                         &c = mesh.vertices[f[2]];
            // Sums a . (b x c), six times the signed volume of the tetrahedron from the origin to
            // the triangle. The corners (1,0,0), (0,1,0), (0,0,1) give +1, and swapping two of
            // them gives -1. The factor of six stays in because only the sign is tested.
            volume += a.x * (double(b.y) * c.z - double(b.z) * c.y) -
                      a.y * (double(b.x) * c.z - double(b.z) * c.x) +
                      a.z * (double(b.x) * c.y - double(b.y) * c.x);
        }
        // In a closed mesh two neighbours run along their common edge in opposite directions, so
        // (3,7) needs exactly one (7,3). A hole leaves an edge with no way back, and a flipped
        // triangle repeats its neighbour's direction.
        int open = 0;
        for (const auto& [edge, count] : edges) {
            auto back = edges.find({edge.second, edge.first});
            if (count != 1 || back == edges.end() || back->second != 1)
                ++open;
        }
        EXPECT_EQ(open, 0) << "edges not met exactly once each way";
        // Consistent winding with a positive enclosed volume faces every triangle outward.
        EXPECT_GT(volume, 0.0);
    }
}

TEST(Models, ShipsPointTheirNoseAlongPlusXAndAreOneUnitLong) {
    for (const char* file : {"Models/Attack_Ship.3ds", "Models/Fighter.3ds", "Models/X-Wing.3ds"}) {
        SCOPED_TRACE(file);
        LoadedMesh mesh;
        ASSERT_TRUE(loadWithLib3ds(gameFile(file), mesh));
        // Starting from a real vertex, not from zero, keeps the origin out of the box when the
        // model does not reach it.
        Vertex lo = mesh.vertices[0], hi = lo;
        for (const Vertex& v : mesh.vertices) {
            lo = {std::fmin(lo.x, v.x), std::fmin(lo.y, v.y), std::fmin(lo.z, v.z)};
            hi = {std::fmax(hi.x, v.x), std::fmax(hi.y, v.y), std::fmax(hi.z, v.z)};
        }
        // Longest along x, at one model unit, so the game's scale to size 1 leaves it as it is.
        EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-5f);
        EXPECT_LT(hi.z - lo.z, hi.x - lo.x);
        EXPECT_LT(hi.y - lo.y, hi.x - lo.x);
        // The foremost part is a nose on the centre line, not a wing, pod or engine.
        float centre = (lo.z + hi.z) / 2, span = hi.z - lo.z;
        for (const Vertex& v : mesh.vertices)
            if (v.x > hi.x - 0.03f) {
                // The slab tested is the front 0.03 of a ship one unit long. With a span of 0.5
                // its vertices must lie within 0.04 of the centre line, which is taken from the
                // box and so need not be at z 0.
                EXPECT_LT(std::fabs(v.z - centre), 0.08f * span) << "at x " << v.x;
            }
    }
}
