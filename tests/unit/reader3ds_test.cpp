// SPDX-License-Identifier: MIT
// reader3ds_test.cpp -- the .3ds reader on models built byte by byte: the chunk subset, the axis
// turn, names, materials, normals, and malformed files that must neither loop nor overread
#include "assets/Reader3ds.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds .3ds files in memory out of nested byte helpers, parses them and checks the scene and the
// messages the reader sends to its sink. The helpers go from numbers to chunks to whole objects
// and materials; parse runs the reader over the bytes, describe turns a scene into text for
// comparing two parses, and expectConsistent checks that counts, lists and indices agree. Many
// tests compare an odd file with a plain one that must give the same scene, so they rest on the
// tests that check values directly. The last group goes through real files in a temporary folder.
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Numbers are stored low byte first whatever the machine's own order: 0x4120 becomes 0x20, 0x41.
Bytes u16(uint16_t v) {
    return {uint8_t(v), uint8_t(v >> 8)};
}
Bytes u32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}
// The float's bits are copied, not converted, and then written like any 32-bit number: 1.0f has
// the bits 0x3F800000 and becomes 00 00 80 3F.
Bytes f32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return u32(bits);
}
Bytes text(const std::string& s) { // with its NUL
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// A chunk whose header claims length, whatever its body really holds.
Bytes chunkClaiming(uint16_t id, uint32_t length, std::initializer_list<Bytes> body) {
    // The length is written as given and never checked against the body, so a chunk can claim less
    // than its own header or more than its parent holds.
    return cat({u16(id), u32(length), cat(body)});
}
Bytes chunk(uint16_t id, std::initializer_list<Bytes> body) {
    const Bytes all = cat(body);
    // A chunk's length counts its own header, 2 bytes of id and 4 of length: an empty chunk says
    // 6, and one holding a 32-bit number says 10.
    return cat({u16(id), u32(uint32_t(6 + all.size())), all});
}

Bytes model(std::initializer_list<Bytes> top) {
    return chunk(0x4D4D, top);
}
Bytes version(int32_t v) {
    return chunk(0x0002, {u32(uint32_t(v))});
}
// Editor data, opened by the mesh-version sub-chunk real files start it with.
Bytes editor(std::initializer_list<Bytes> children) {
    // The reader passes over the first sub-chunk of editor data whatever it is. Without the one
    // put in here, the first child given by a test would be lost.
    return chunk(0x3D3D, {chunk(0x3D3E, {u32(3)}), cat(children)});
}
Bytes object(const std::string& name, std::initializer_list<Bytes> children) {
    return chunk(0x4000, {text(name), cat(children)});
}
Bytes triMesh(std::initializer_list<Bytes> children) {
    return chunk(0x4100, children);
}

struct V {
    float x, y, z;
};
Bytes vertexList(const std::vector<V>& vs) { // in the file's axes
    // The count is a 16-bit field, so a list may have at most 65535 entries here; one more would
    // wrap to a count of 0.
    Bytes body = u16(uint16_t(vs.size()));
    for (const V& v : vs)
        body = cat({body, f32(v.x), f32(v.y), f32(v.z)});
    return chunk(0x4110, {body});
}
struct F {
    uint16_t a, b, c;
};
Bytes faceData(const std::vector<F>& fs) {
    Bytes body = u16(uint16_t(fs.size()));
    // A face takes four 16-bit words, of which the first three name vertices. A reader that
    // stepped by three words would take the 7 for the first corner of the next face.
    for (const F& f : fs)
        body = cat({body, u16(f.a), u16(f.b), u16(f.c), u16(7)});
    return body;
}
// The face list and the sub-chunks that follow its faces (material groups).
Bytes faceList(const std::vector<F>& fs, std::initializer_list<Bytes> groups = {}) {
    // The groups stand inside the face list's own chunk, right behind the last face, so the reader
    // finds them only if it steps over exactly 8 bytes per face.
    return chunk(0x4120, {faceData(fs), cat(groups)});
}
// After the name and its NUL come the number of faces and then the faces themselves, here simply 0
// to faceCount - 1.
Bytes faceMaterial(const std::string& name, uint16_t faceCount = 1) {
    Bytes numbers = u16(faceCount);
    for (uint16_t i = 0; i < faceCount; ++i)
        numbers = cat({numbers, u16(i)});
    return chunk(0x4130, {text(name), numbers});
}
Bytes mapCoords(const std::vector<std::pair<float, float>>& uvs) {
    Bytes body = u16(uint16_t(uvs.size()));
    for (const auto& uv : uvs)
        body = cat({body, f32(uv.first), f32(uv.second)});
    return chunk(0x4140, {body});
}
Bytes material(std::initializer_list<Bytes> children) {
    return chunk(0xAFFF, children);
}
Bytes materialName(const std::string& name) {
    return chunk(0xA000, {text(name)});
}
Bytes diffuse(uint8_t r, uint8_t g, uint8_t b) {
    return chunk(0xA020, {chunk(0x0011, {{r, g, b}})});
}
// The file name is the second sub-chunk, so the reader has to step over another one inside the map
// before it finds it.
Bytes textureMap(const std::string& file) {
    return chunk(0xA200, {chunk(0xA351, {u16(0)}), chunk(0xA300, {text(file)})});
}
Bytes keyframer() { // a chunk the reader does not handle, with sub-chunks of its own
    return chunk(0xB000, {chunk(0xB00A, {u16(5), text("MAXSCENE"), u16(100)}),
                          chunk(0xB002, {chunk(0xB010, {text("ship"), u32(0)})})});
}

struct Parsed {
    bool ok = false;
    Scene3ds scene;
    std::vector<std::string> messages; // "caption: text"
};

Parsed parse(const Bytes& bytes) {
    Parsed parsed;
    // The sink refers to the local result, which works because it is used only during the parse
    // below. The file name given there, model.3ds, is the one the expected messages contain.
    MessageSink sink = [&parsed](const char* t, const char* caption) {
        parsed.messages.push_back(std::string(caption) + ": " + t);
    };
    parsed.ok = parse3ds(parsed.scene, bytes.data(), bytes.size(), "model.3ds", sink);
    return parsed;
}

// Everything a scene holds, as text, to compare two parses as a whole.
std::string describe(const Scene3ds& scene) {
    // The counts are printed beside the sizes of their lists, so a mismatch between the two shows
    // as well. Normals are not part of the text, and floats print with six significant digits:
    // scenes that differ only there compare as equal.
    std::ostringstream out;
    out << "meshes " << scene.meshCount << "/" << scene.meshes.size() << ", materials "
        << scene.materialCount << "/" << scene.materials.size() << "\n";
    for (const Mesh3ds& m : scene.meshes) {
        out << "mesh '" << m.name << "' v" << m.vertexCount << " f" << m.faceCount << " t"
            << m.texCoordCount << " material " << m.materialIndex << (m.hasTexture ? " tex" : "")
            << "\n ";
        for (const Vector3& v : m.vertices)
            out << " (" << v.x << " " << v.y << " " << v.z << ")";
        out << "\n ";
        for (const Face3ds& f : m.faces)
            out << " [" << f.vertex[0] << " " << f.vertex[1] << " " << f.vertex[2] << "]";
        out << "\n ";
        for (const TexCoord3ds& t : m.texCoords)
            out << " <" << t.u << " " << t.v << ">";
        out << "\n";
    }
    for (const Material3ds& m : scene.materials)
        out << "material '" << m.name << "' '" << m.textureFile << "' " << int(m.colour[0]) << " "
            << int(m.colour[1]) << " " << int(m.colour[2]) << "\n";
    return out.str();
}

// What every parse must leave, whatever the bytes. Changed bytes can make any float, and
// positions of infinity or NaN have no normal: finiteNormals is false for such files.
void expectConsistent(const Scene3ds& scene, bool finiteNormals = true) {
    // A failed ASSERT leaves only this function and the calling test runs on. The sizes are
    // compared first because the checks below rely on them: an index below vertexCount is in range
    // only if vertexCount is the true size of the list.
    ASSERT_EQ(scene.meshCount, int(scene.meshes.size()));
    ASSERT_EQ(scene.materialCount, int(scene.materials.size()));
    for (const Mesh3ds& m : scene.meshes) {
        ASSERT_EQ(m.vertexCount, int(m.vertices.size()));
        ASSERT_EQ(m.faceCount, int(m.faces.size()));
        ASSERT_EQ(m.texCoordCount, int(m.texCoords.size()));
        ASSERT_EQ(m.normals.size(), m.vertices.size());
        ASSERT_LT(std::strlen(m.name), size_t(kName3dsSize));
        for (const Face3ds& f : m.faces)
            for (int32_t index : f.vertex)
                ASSERT_TRUE(index >= 0 && index < m.vertexCount) << index;
        for (const Vector3& n : m.normals) {
            if (finiteNormals) {
                ASSERT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z));
            }
        }
    }
}

// A small ship: one textured material, a mesh of two triangles, an unknown keyframer chunk.
Bytes sampleShip() {
    // Four vertices, two triangles over them and four map coordinates. The tests of damaged files
    // cut and change these bytes, so the model holds each kind of list and a nested chunk the
    // reader skips.
    return model(
        {version(3),
         editor(
             {material({materialName("hull"), diffuse(10, 20, 30), textureMap("hull.tga")}),
              object("ship", {triMesh({vertexList({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {-1, -2, -3}}),
                                       faceList({{0, 1, 2}, {2, 3, 0}}, {faceMaterial("hull", 2)}),
                                       mapCoords({{0, 0}, {1, 0}, {1, 1}, {0, 1}})})})}),
         keyframer()});
}

} // namespace

// Six bytes, the main chunk's header alone, are the shortest file the reader accepts.
TEST(Reader3dsParse, MainChunkAloneGivesAnEmptyScene) {
    const Parsed p = parse(chunk(0x4D4D, {}));
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.scene.meshCount, 0);
    EXPECT_EQ(p.scene.materialCount, 0);
    EXPECT_TRUE(p.messages.empty());
}

TEST(Reader3dsParse, ReadsAShipWithItsMaterial) {
    const Parsed p = parse(sampleShip());
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.messages.empty());
    ASSERT_EQ(p.scene.meshCount, 1);
    ASSERT_EQ(p.scene.materialCount, 1);
    const Material3ds& hull = p.scene.materials[0];
    EXPECT_STREQ(hull.name, "hull");
    EXPECT_STREQ(hull.textureFile, "hull.tga");
    EXPECT_EQ(hull.colour[0], 10);
    EXPECT_EQ(hull.colour[1], 20);
    EXPECT_EQ(hull.colour[2], 30);

    const Mesh3ds& ship = p.scene.meshes[0];
    EXPECT_STREQ(ship.name, "ship");
    EXPECT_EQ(ship.materialIndex, 0);
    EXPECT_TRUE(ship.hasTexture);
    ASSERT_EQ(ship.vertexCount, 4);
    // The second vertex checked, (-1, -2, -3), turns into (-1, -3, 2): the axes change places and
    // only the new z changes its sign.
    EXPECT_EQ(ship.vertices[0], Vector3(1, 3, -2)); // stored (x, y, z) is (x, z, -y) in the game
    EXPECT_EQ(ship.vertices[3], Vector3(-1, -3, 2));
    ASSERT_EQ(ship.faceCount, 2);
    EXPECT_EQ(ship.faces[1].vertex[0], 2);
    EXPECT_EQ(ship.faces[1].vertex[1], 3);
    EXPECT_EQ(ship.faces[1].vertex[2], 0);
    ASSERT_EQ(ship.texCoordCount, 4);
    EXPECT_EQ(ship.texCoords[2].u, 1);
    EXPECT_EQ(ship.texCoords[3].v, 1);
    expectConsistent(p.scene);
}

TEST(Reader3dsParse, ChunksOfOtherIdsAreSkippedWhereverTheyStand) {
    const Bytes unknown = chunk(0x7777, {u32(1), u32(2), u32(3)});
    // This one has a sub-chunk of its own. The reader must step over the whole length, children
    // included, and go on at the next sibling.
    const Bytes nested = chunk(0x4600, {f32(1), f32(2), f32(3), chunk(0x4610, {f32(4)})});
    const Bytes vertices = vertexList({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    const Bytes faces = faceList({{0, 1, 2}}, {faceMaterial("m")});
    const Bytes mat = cat({materialName("m"), diffuse(1, 2, 3)});
    const Bytes without =
        model({editor({material({mat}), object("a", {triMesh({vertices, faces})})})});
    for (const Bytes& extra : {unknown, nested}) {
        // The extra chunk moves through the levels: beside the editor data, between its children,
        // inside the material, inside the object, and between and behind the lists of the mesh.
        // Each file must give the same scene as the one without it.
        const Bytes cases[] = {
            model({extra, editor({material({mat}), object("a", {triMesh({vertices, faces})})})}),
            model({editor({material({mat}), extra, object("a", {triMesh({vertices, faces})})})}),
            model({editor({material({extra, mat}), object("a", {triMesh({vertices, faces})})})}),
            model({editor({material({mat}), object("a", {extra, triMesh({vertices, faces})})})}),
            model({editor({material({mat}), object("a", {triMesh({vertices, extra, faces})})})}),
            model({editor({material({mat}), object("a", {triMesh({vertices, faces, extra})})})}),
        };
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Parsed with = parse(cases[i]);
            EXPECT_TRUE(with.ok);
            EXPECT_EQ(describe(with.scene), describe(parse(without).scene)) << "case " << i;
        }
    }
}

TEST(Reader3dsParse, FirstEditorSubChunkIsSkippedWhateverItsId) {
    // The material stands where the mesh version usually is: it is lost, so the mesh's group
    // names a material that does not exist.
    const Parsed p = parse(
        model({chunk(0x3D3D, {material({materialName("lost"), textureMap("lost.tga")}),
                              object("a", {triMesh({vertexList({{0, 0, 0}}),
                                                    faceList({}, {faceMaterial("lost")})})})})}));
    ASSERT_TRUE(p.ok);
    // The skipped chunk counts for nothing, so the lookup of "lost" fails and leaves -1, even
    // though the file does contain that name.
    EXPECT_EQ(p.scene.materialCount, 0);
    ASSERT_EQ(p.scene.meshCount, 1);
    EXPECT_EQ(p.scene.meshes[0].materialIndex, -1);
    EXPECT_FALSE(p.scene.meshes[0].hasTexture);
}

TEST(Reader3dsParse, CamerasAndLightsBecomeEmptyMeshes) {
    const Parsed p = parse(model({editor({
        object("Camera01",
               {chunk(0x4700, {f32(0), f32(0), f32(0), f32(1), f32(1), f32(1), f32(0), f32(45)})}),
        object("Omni01", {chunk(0x4600, {f32(5), f32(5), f32(5)})}),
        object("hull", {triMesh({vertexList({{1, 1, 1}})})}),
    })}));
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.scene.meshCount, 3);
    EXPECT_STREQ(p.scene.meshes[0].name, "Camera01");
    EXPECT_STREQ(p.scene.meshes[1].name, "Omni01");
    for (int i = 0; i < 2; ++i) {
        const Mesh3ds& m = p.scene.meshes[i];
        // An object without a mesh keeps material index 0, its start value. The index -1 means
        // something else: a group named a material that had not been read.
        EXPECT_EQ(m.vertexCount + m.faceCount + m.texCoordCount + m.materialIndex, 0) << i;
        EXPECT_FALSE(m.hasTexture);
    }
    EXPECT_EQ(p.scene.meshes[2].vertexCount, 1);
}

// Each group looks up its name among the materials read so far and overwrites the mesh's index,
// with -1 when nothing matches, so the last group decides. The texture flag is only ever switched
// on: after "painted" and then "plain" the index is 0, the plain material, while the flag stays
// true. Without a group the index stays 0. Of two materials with one name the first is taken.
TEST(Reader3dsParse, MaterialAssignment) {
    const Bytes plain = material({materialName("plain")});
    const Bytes painted = material({materialName("painted"), textureMap("paint.tga")});
    const Bytes twin = material({materialName("plain"), textureMap("twin.tga")});
    const Bytes vertices = vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    struct Case {
        const char* what;
        Bytes file;
        int materialIndex;
        bool hasTexture;
    } cases[] = {
        {"no group",
         model({editor({plain, object("a", {triMesh({vertices, faceList({{0, 1, 2}})})})})}), 0,
         false},
        {"group after the faces",
         model({editor({plain, painted,
                        object("a", {triMesh({vertices, faceList({{0, 1, 2}},
                                                                 {faceMaterial("painted")})})})})}),
         1, true},
        {"last group wins, texture stays",
         model({editor({plain, painted,
                        object("a", {triMesh({vertices, faceList({{0, 1, 2}},
                                                                 {faceMaterial("painted"),
                                                                  faceMaterial("plain")})})})})}),
         0, true},
        {"material defined later",
         model({editor(
             {object("a", {triMesh({vertices, faceList({{0, 1, 2}}, {faceMaterial("plain")})})}),
              plain})}),
         -1, false},
        {"no such material",
         model({editor(
             {plain, object("a", {triMesh({vertices,
                                           faceList({{0, 1, 2}}, {faceMaterial("paint")})})})})}),
         -1, false},
        {"names compare case-sensitively",
         model({editor(
             {plain, object("a", {triMesh({vertices,
                                           faceList({{0, 1, 2}}, {faceMaterial("Plain")})})})})}),
         -1, false},
        {"first of two with one name",
         model({editor({painted, plain, twin,
                        object("a", {triMesh({vertices, faceList({{0, 1, 2}},
                                                                 {faceMaterial("plain")})})})})}),
         1, false},
        {"group before a later group naming nothing",
         model({editor(
             {painted,
              object("a", {triMesh({vertices, faceList({{0, 1, 2}}, {faceMaterial("painted"),
                                                                     faceMaterial("gone")})})})})}),
         -1, true},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.file);
        ASSERT_TRUE(p.ok) << c.what;
        ASSERT_EQ(p.scene.meshCount, 1) << c.what;
        EXPECT_EQ(p.scene.meshes[0].materialIndex, c.materialIndex) << c.what;
        EXPECT_EQ(p.scene.meshes[0].hasTexture, c.hasTexture) << c.what;
        EXPECT_EQ(p.scene.meshes[0].faceCount, 1) << c.what;
    }
}

// The lookup happens while the file is read, so order counts: object "a" names "second" before
// that material has come and gets -1, while object "b" names it afterwards and gets 1.
TEST(Reader3dsParse, MaterialsBetweenObjectsAreFoundByTheObjectsAfterThem) {
    const Bytes vertices = vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const auto groupedObject = [&vertices](const char* name, const char* group) {
        return object(name, {triMesh({vertices, faceList({{0, 1, 2}}, {faceMaterial(group)})})});
    };
    const Parsed p = parse(model({editor({
        material({materialName("first")}),
        groupedObject("a", "second"),
        material({materialName("second"), textureMap("second.tga")}),
        groupedObject("b", "second"),
        material({materialName("first")}),
        groupedObject("c", "first"),
    })}));
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.scene.meshCount, 3);
    EXPECT_EQ(p.scene.meshes[0].materialIndex, -1); // "second" comes after it
    EXPECT_EQ(p.scene.meshes[1].materialIndex, 1);
    EXPECT_TRUE(p.scene.meshes[1].hasTexture);
    EXPECT_EQ(p.scene.meshes[2].materialIndex, 0); // the first "first", not the later one
}

TEST(Reader3dsParse, DiffuseColourIsTheFirstColourSubChunk) {
    const Bytes twoColours =
        chunk(0xA020, {chunk(0x0011, {{1, 2, 3}}), chunk(0x0012, {{4, 5, 6}})});
    // Four raw bytes under another colour id: the first three are taken as they are, 0x40, 0x50
    // and 0x60, and the fourth is dropped.
    const Bytes floats = chunk(0xA020, {chunk(0x0010, {{0x40, 0x50, 0x60, 0x70}})});
    const Parsed p =
        parse(model({editor({material({twoColours, materialName("after")}), material({floats})})}));
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.scene.materialCount, 2);
    const Material3ds& m = p.scene.materials[0];
    EXPECT_EQ(m.colour[0], 1);
    EXPECT_EQ(m.colour[1], 2);
    EXPECT_EQ(m.colour[2], 3);
    EXPECT_STREQ(m.name, "after"); // the second colour was skipped, not misread
    // Whatever the sub-chunk's id, its first three bytes are the colour.
    EXPECT_EQ(p.scene.materials[1].colour[0], 0x40);
    EXPECT_EQ(p.scene.materials[1].colour[2], 0x60);
}

TEST(Reader3dsParse, TextureFileInsideAMapOrDirectlyInTheMaterial) {
    const Parsed p = parse(model({editor({
        material({materialName("mapped"), textureMap("inside.tga")}),
        material({materialName("direct"), chunk(0xA300, {text("direct.tga")})}),
        material({materialName("specular"), chunk(0xA204, {chunk(0xA300, {text("spec.tga")})})}),
    })}));
    ASSERT_EQ(p.scene.materialCount, 3);
    EXPECT_STREQ(p.scene.materials[0].textureFile, "inside.tga");
    EXPECT_STREQ(p.scene.materials[1].textureFile, "direct.tga");
    EXPECT_STREQ(p.scene.materials[2].textureFile, ""); // other maps are not the texture
}

// The number is signed, so -1 is below 3 and gives no warning, although its bytes are all 0xFF. It
// is read only from a body of exactly 4 bytes; with 2 or 8 bytes the chunk passes in silence even
// if it starts with a 5. A warning never stops the parse, so the object is there each time.
TEST(Reader3dsParse, VersionWarningAboveThreeAndParsingGoesOn) {
    const std::string warning =
        "Warning: This 3DS file is over version 3 so it may load incorrectly";
    struct Case {
        Bytes versionChunk;
        bool warns;
    } cases[] = {
        {version(3), false},
        {version(4), true},
        {version(-1), false},                     // signed
        {chunk(0x0002, {u16(5)}), false},         // body of 2 bytes
        {chunk(0x0002, {u32(5), u32(5)}), false}, // body of 8 bytes
    };
    for (const Case& c : cases) {
        const Parsed p = parse(model({c.versionChunk, editor({object("a", {})})}));
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.scene.meshCount, 1);
        EXPECT_EQ(p.messages,
                  c.warns ? std::vector<std::string>{warning} : std::vector<std::string>{});
    }
}

// Of 300 characters 254 are kept, but the reader must still move past all 300 and the NUL.
// Otherwise it would take the rest of the name for a chunk header and the mesh's single vertex
// would be lost.
TEST(Reader3dsParse, LongNamesKeep254CharactersAndTheRestIsStillRead) {
    const std::string longName(300, 'n');
    const Parsed p = parse(model(
        {editor({material({materialName(longName)}),
                 object(longName, {triMesh({vertexList({{1, 2, 3}})}), chunk(0x4120, {})})})}));
    ASSERT_EQ(p.scene.meshCount, 1);
    EXPECT_EQ(std::string(p.scene.meshes[0].name), longName.substr(0, 254));
    EXPECT_EQ(p.scene.meshes[0].vertexCount, 1);
    EXPECT_EQ(std::string(p.scene.materials[0].name), longName.substr(0, 254));
}

TEST(Reader3dsParse, LaterListsReplaceEarlierOnesAndExtraBytesAreDropped) {
    // The list says one vertex but its body goes on for 4 more bytes. The count decides, so those
    // bytes are not read as part of a second vertex.
    const Bytes padded = chunk(0x4110, {u16(1), f32(1), f32(2), f32(3), u32(0xFFFFFFFF)});
    const Parsed p = parse(model({editor(
        {object("a", {triMesh({vertexList({{9, 9, 9}, {8, 8, 8}}), padded, mapCoords({{1, 1}}),
                               mapCoords({{0.5f, 0.25f}, {1, 1}}), faceList({{0, 0, 0}, {0, 0, 0}}),
                               faceList({{0, 0, 0}})})})})}));
    ASSERT_EQ(p.scene.meshCount, 1);
    const Mesh3ds& m = p.scene.meshes[0];
    // The second list of each kind replaces the first and is not appended to it: vertices go from
    // two to one, map coordinates from one to two, faces from two to one.
    ASSERT_EQ(m.vertexCount, 1);
    EXPECT_EQ(m.vertices[0], Vector3(1, 3, -2));
    ASSERT_EQ(m.texCoordCount, 2);
    EXPECT_EQ(m.texCoords[0].u, 0.5f);
    EXPECT_EQ(m.faceCount, 1);
}

const std::string kCutShortWarning =
    "Warning: The file model.3ds is cut short: only the meshes it holds whole are loaded!";

// Malformed files: each case against the well-formed file the reader must make of it.
const char* const kTwoFacesDropped =
    "Warning: The file model.3ds has 2 faces naming vertices past the end of their vertex list: "
    "they are left out!";
// The count is put into a fixed sentence, so a single face is also reported as "1 faces".
const char* const kOneFaceDropped =
    "Warning: The file model.3ds has 1 faces naming vertices past the end of their vertex list: "
    "they are left out!";

// A chunk with an impossible length ends the reading of its parent only, since no next sibling can
// be found from it: in the editor data it costs the objects after it, in a mesh just the rest of
// that mesh. Lengths below 6 must stop the loop, because a step of 0 would never move on.
TEST(Reader3dsMalformed, StopsAtBadChunksAndKeepsWhatCameBefore) {
    const Bytes a = object(
        "a", {triMesh({vertexList({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), faceList({{0, 1, 2}})})});
    const Bytes b = object("b", {triMesh({vertexList({{1, 1, 1}})})});
    const Bytes m = material({materialName("m"), diffuse(1, 2, 3)});
    struct Case {
        const char* what;
        Bytes file;
        // A well-formed file whose scene must come out the same; its own messages are not looked
        // at.
        Bytes same;
        bool cutShort = false;         // the data ends before the main chunk: one warning
        const char* warning = nullptr; // or this one
    } cases[] = {
        {"zero-length chunk", model({editor({a, chunkClaiming(0x4000, 0, {}), b})}),
         model({editor({a})})},
        {"chunk shorter than its header", model({editor({a, chunkClaiming(0x4000, 5, {}), b})}),
         model({editor({a})})},
        {"zero-length chunk in a mesh",
         model({editor({object("a", {triMesh({vertexList({{1, 2, 3}}), chunkClaiming(0x4120, 0, {}),
                                              faceList({{0, 0, 0}})})}),
                        b})}),
         model({editor({object("a", {triMesh({vertexList({{1, 2, 3}})})}), b})})},
        {"chunk reaching past its parent, then the parent's sibling",
         model({editor({object("a", {chunkClaiming(0x4100, 40, {vertexList({{1, 2, 3}})})})}),
                editor({b})}),
         model({editor({object("a", {})}), editor({b})})},
        {"chunk reaching past the end of the file",
         model({editor({a}), chunkClaiming(0xB000, 1000, {u32(1)})}), model({editor({a})})},
        {"main chunk longer than the file", chunkClaiming(0x4D4D, 100000, {editor({a})}),
         model({editor({a})}), true},
        {"file ends inside the editor data: the whole object before the end is kept",
         chunkClaiming(0x4D4D, 100000, {chunkClaiming(0x3D3D, 50000, {chunk(0x3D3E, {}), a})}),
         model({editor({a})}), true},
        {"a few stray bytes after the last chunk", model({editor({a}), {1, 2, 3}}),
         model({editor({a})})},
        {"vertex count larger than the list",
         model({editor(
             {object("a", {triMesh({chunk(0x4110, {u16(1000), f32(1), f32(2), f32(3)})})})})}),
         model({editor({object("a", {triMesh({vertexList({{1, 2, 3}})})})})})},
        {"face count larger than the list",
         model({editor(
             {object("a", {triMesh({vertexList({{1, 2, 3}}),
                                    chunk(0x4120, {u16(999), u16(0), u16(0), u16(0), u16(0)})})}),
              b})}),
         model({editor(
             {object("a", {triMesh({vertexList({{1, 2, 3}}), faceList({{0, 0, 0}})})}), b})})},
        {"map coordinate count one past its body: the count's own bytes are not the list's",
         model({editor({object("a", {triMesh({chunk(0x4140, {u16(2), f32(1), f32(2), Bytes(7, 9)}),
                                              vertexList({{1, 2, 3}})})})})}),
         model({editor({object("a", {triMesh({mapCoords({{1, 2}}), vertexList({{1, 2, 3}})})})})})},
        {"map coordinate count larger than the list",
         model({editor({object("a", {triMesh({chunk(0x4140, {u16(500), f32(1), f32(2)})})})})}),
         model({editor({object("a", {triMesh({mapCoords({{1, 2}})})})})})},
        {"list too short for its count field",
         model({editor({object("a", {triMesh({chunk(0x4110, {{7}}), chunk(0x4120, {{7}}),
                                              chunk(0x4140, {{7}}), vertexList({{1, 2, 3}})})})})}),
         model({editor({object("a", {triMesh({vertexList({{1, 2, 3}})})})})})},
        {"face naming a vertex past the list",
         model(
             {editor({object("a", {triMesh({vertexList({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}),
                                            faceList({{0, 1, 3}, {0, 1, 2}, {65535, 0, 1}})})})})}),
         model({editor({a})}), false, kTwoFacesDropped},
        {"faces before their vertex list",
         model({editor({object("a", {triMesh({faceList({{0, 1, 2}, {2, 1, 3}}),
                                              vertexList({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}})})})})}),
         model({editor({object("a", {triMesh({faceList({{0, 1, 2}}),
                                              vertexList({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}})})})})}),
         false, kOneFaceDropped},
        {"editor data with no sub-chunk", model({chunk(0x3D3D, {}), m}), model({m})},
        {"editor data shorter than a sub-chunk", model({chunk(0x3D3D, {{1, 2, 3}}), m}),
         model({m})},
        {"colour sub-chunk reaching past its colour chunk",
         model({material(
             {chunk(0xA020, {chunkClaiming(0x0011, 99, {{1, 2, 3}})}), materialName("m")})}),
         model({material({materialName("m")})})},
        {"colour sub-chunk with fewer than three bytes",
         model({material({chunk(0xA020, {chunk(0x0011, {{9}})}), materialName("m")})}),
         model({material({chunk(0xA020, {chunk(0x0011, {{9, 0, 0}})}), materialName("m")})})},
        {"object name without its NUL", model({chunk(0x4000, {{'a', 'b', 'c'}}), editor({b})}),
         model({object("abc", {}), editor({b})})},
    };
    // A list holds as many whole entries as its count and its bytes both allow. The map
    // coordinates that claim 2 have 15 bytes after the count, which is one pair of 8 and a rest of
    // 7; with the 2 count bytes wrongly included, 17 bytes would seem to hold two. Of the faces
    // {0, 1, 3}, {0, 1, 2} and {65535, 0, 1} over three vertices only the middle one stays, also
    // when the faces come before their vertices.
    for (const Case& c : cases) {
        const Parsed p = parse(c.file);
        EXPECT_TRUE(p.ok) << c.what;
        expectConsistent(p.scene);
        EXPECT_EQ(describe(p.scene), describe(parse(c.same).scene)) << c.what;
        // The messages are compared as a whole list, so a second warning or an unexpected one
        // fails the case too.
        if (c.cutShort)
            EXPECT_EQ(p.messages, std::vector<std::string>{kCutShortWarning}) << c.what;
        else if (c.warning)
            EXPECT_EQ(p.messages, std::vector<std::string>{c.warning}) << c.what;
        else
            EXPECT_TRUE(p.messages.empty()) << c.what;
    }
}

// A file is refused when it has fewer than the 6 bytes of a header or when its first id is not the
// main chunk's, even if the id is one the reader knows from inside. The scene must then be left
// empty.
TEST(Reader3dsMalformed, TooShortOrWrongStartIsRefused) {
    const std::string refusal = "Error: Unable to load PRIMARY chunk from file: model.3ds!";
    const Bytes cases[] = {
        {}, {0x4D}, {0x4D, 0x4D, 6, 0, 0}, chunk(0x4D4C, {editor({})}), chunk(0x3D3D, {})};
    for (const Bytes& bytes : cases) {
        const Parsed p = parse(bytes);
        EXPECT_FALSE(p.ok) << bytes.size();
        EXPECT_EQ(p.messages, std::vector<std::string>{refusal});
        EXPECT_EQ(p.scene.meshCount + p.scene.materialCount, 0);
    }
}

// Chunks nested far deeper than any real file: no stack overflow, and a parse still results.
TEST(Reader3dsMalformed, DeepNestingNeverExhaustsTheStack) {
    constexpr int levels = 200000;
    // Writes all headers from the outside in, each with a length that covers everything below it:
    // level i claims perLevel * (levels - i) bytes plus the inner ones. With no opening, perLevel
    // is 6, so the outermost claims 1200000 plus inner and the last one 6 plus inner. Chunks have
    // no end mark, so nothing has to follow, and writing in one pass avoids copying the growing
    // file at each level.
    const auto nest = [](uint16_t id, const Bytes& opening, const Bytes& inner) {
        const uint32_t perLevel = uint32_t(6 + opening.size());
        Bytes out;
        for (int i = 0; i < levels; ++i) {
            const uint32_t length = perLevel * uint32_t(levels - i) + uint32_t(inner.size());
            for (const Bytes& part : {u16(id), u32(length), opening})
                out.insert(out.end(), part.begin(), part.end());
        }
        out.insert(out.end(), inner.begin(), inner.end());
        return out;
    };
    // Three places where the reader meets chunks within chunks: editor data, meshes and texture
    // maps. Each must respect the limit.
    const Bytes files[] = {
        model({nest(0x3D3D, chunk(0x3D3E, {}), object("deep", {}))}),
        model({editor({chunk(0x4000, {text("a"), nest(0x4100, {}, vertexList({{1, 2, 3}}))})})}),
        model({editor({material({nest(0xA200, {}, chunk(0xA300, {text("deep.tga")}))})})}),
    };
    for (const Bytes& file : files) {
        const Parsed p = parse(file);
        EXPECT_TRUE(p.ok);
        expectConsistent(p.scene);
        // One message for the whole file, although nearly 200000 levels lie below the limit.
        EXPECT_EQ(p.messages, std::vector<std::string>{"Warning: The file model.3ds nests its "
                                                       "chunks more than 16 deep: the chunks "
                                                       "below that are skipped!"});
    }
}

// Vertices that are not finite, or absurdly far out, are named once for the file; the model is
// read as it is.
TEST(Reader3dsMalformed, WildVerticesAreNamedOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // wild counts vertices and not coordinates. A vertex at 1e6 is still accepted, while 2e7 lies
    // beyond the limit of 1e7, and so does a finite -3e38.
    struct Case {
        std::vector<V> vertices;
        int wild;
    } cases[] = {
        {{{1, 2, 3}, {-1e6f, 1e6f, 0}}, 0},
        {{{nan, 0, 0}, {1, 2, 3}}, 1},
        {{{0, inf, 0}, {0, 0, -inf}}, 2},
        {{{2e7f, 0, 0}, {1, 1, 1}, {0, 0, -3e38f}}, 2},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(model({editor({object("a", {triMesh({vertexList(c.vertices)})})})}));
        EXPECT_TRUE(p.ok);
        ASSERT_EQ(p.scene.meshCount, 1);
        // The wild vertices are reported but stay in the list, so the faces' indices keep their
        // meaning.
        EXPECT_EQ(p.scene.meshes[0].vertexCount, int(c.vertices.size()));
        if (c.wild == 0)
            EXPECT_TRUE(p.messages.empty());
        else
            EXPECT_EQ(p.messages, std::vector<std::string>{
                                      "Warning: The file model.3ds has " + std::to_string(c.wild) +
                                      " vertices that are not finite or lie farther "
                                      "than 1e7 from its origin: the model may not show "
                                      "as it should!"});
    }
}

TEST(Reader3dsMalformed, NestingAsDeepAsRealFilesIsRead) {
    // Main chunk, six editor chunks, object, three meshes and the vertex list make 12 levels,
    // below the limit of 16, so no message comes. The meshes inside one another still fill the one
    // mesh of their object.
    Bytes inner = object("deep", {triMesh({triMesh({triMesh({vertexList({{1, 2, 3}})})})})});
    for (int i = 0; i < 6; ++i)
        inner = editor({inner});
    const Parsed p = parse(model({inner}));
    EXPECT_TRUE(p.messages.empty());
    ASSERT_EQ(p.scene.meshCount, 1);
    EXPECT_EQ(p.scene.meshes[0].vertexCount, 1);
}

// Every cut of a whole model and every single-byte change to it parses to a consistent scene.
TEST(Reader3dsMalformed, EveryTruncationAndByteChangeStaysConsistent) {
    const Bytes ship = sampleShip();
    const Parsed whole = parse(ship);
    // The length in the main header stays that of the whole file, so each cut leaves a chunk that
    // claims more than there is. Below 6 bytes not even the header is whole and the parse fails;
    // from 6 on it succeeds with what is left.
    for (size_t size = 0; size < ship.size(); ++size) {
        const Bytes cut(ship.begin(), ship.begin() + long(size));
        const Parsed p = parse(cut);
        EXPECT_EQ(p.ok, size >= 6) << size;
        expectConsistent(p.scene);
        EXPECT_LE(p.scene.meshCount, whole.scene.meshCount);
    }
    // Each byte is set to its lowest and its highest value and has its top bit flipped. In a
    // length, a count or an index this gives numbers that are far too small or too large; in a
    // float it can also change the sign or the exponent.
    for (size_t at = 0; at < ship.size(); ++at)
        for (uint8_t value : {uint8_t(0), uint8_t(0xFF), uint8_t(ship[at] ^ 0x80)}) {
            Bytes changed = ship;
            changed[at] = value;
            const Parsed p = parse(changed);
            expectConsistent(p.scene, false);
        }
}

TEST(VertexNormals, CoplanarTrianglesShareThePlaneNormalWhateverTheirAreas) {
    // In the file's x-y plane, counter-clockwise seen from the file's +z: the game's +y.
    const Parsed p = parse(model({editor({object(
        "a", {triMesh({vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-5, -5, 0}, {0, -5, 0}}),
                       faceList({{0, 1, 2}, {3, 4, 0}})})})})}));
    ASSERT_EQ(p.scene.meshCount, 1);
    // The triangles have areas 0.5 and 12.5 and share vertex 0. Since they lie in one plane,
    // weighting cannot tilt the sum, and after scaling to length 1 each vertex has the same
    // normal.
    for (const Vector3& n : p.scene.meshes[0].normals) {
        EXPECT_NEAR(n.x, 0, 1e-6);
        EXPECT_NEAR(n.y, 1, 1e-6);
        EXPECT_NEAR(n.z, 0, 1e-6);
    }
}

TEST(VertexNormals, LargerFacesWeighMore) {
    Scene3ds scene;
    scene.meshes.resize(1);
    scene.meshCount = 1;
    // The reference points into the list of meshes, so the list gets its size first; growing it
    // later could move the mesh away.
    Mesh3ds& m = scene.meshes[0];
    m.vertices = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 1}};
    m.vertexCount = 4;
    Face3ds big, small;
    big.vertex[0] = 0, big.vertex[1] = 1, big.vertex[2] = 2;       // faces +z, area 2
    small.vertex[0] = 0, small.vertex[1] = 2, small.vertex[2] = 3; // faces +x, area 1
    m.faces = {big, small};
    m.faceCount = 2;
    // Called directly, without a parse, so the positions are already in the game's axes and the
    // normals come from this call alone. The edges' cross products are (0, 0, 4) for the big face
    // and (2, 0, 0) for the small one. Vertices 0 and 2 get their sum, (2, 0, 4), scaled to (1, 0,
    // 2) / sqrt(5); with equal weights x and z would be the same.
    buildVertexNormals(scene);
    const struct {
        int vertex;
        Vector3 normal;
    } expected[] = {{0, Vector3(1, 0, 2) * (1 / std::sqrt(5.0f))},
                    {1, {0, 0, 1}},
                    {2, Vector3(1, 0, 2) * (1 / std::sqrt(5.0f))},
                    {3, {1, 0, 0}}};
    for (const auto& e : expected) {
        const Vector3& n = m.normals[e.vertex];
        EXPECT_NEAR(n.x, e.normal.x, 1e-6) << e.vertex;
        EXPECT_NEAR(n.y, e.normal.y, 1e-6) << e.vertex;
        EXPECT_NEAR(n.z, e.normal.z, 1e-6) << e.vertex;
    }
}

TEST(VertexNormals, UnusedAndZeroAreaVerticesGetNoDirection) {
    const Parsed p = parse(model({editor(
        {object("a", {triMesh({vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {3, 3, 3}, {4, 4, 4}}),
                               faceList({{0, 1, 2}, {3, 3, 4}})})})})}));
    ASSERT_EQ(p.scene.meshCount, 1);
    const Mesh3ds& m = p.scene.meshes[0];
    // The face {3, 3, 4} has two equal corners, so its cross product is zero. The sum has no
    // length to divide by, and the normal must stay zero instead of turning into NaN.
    EXPECT_EQ(m.normals[3], Vector3(0, 0, 0)); // only in a face of zero area
    EXPECT_EQ(m.normals[4], Vector3(0, 0, 0));
    EXPECT_NEAR(length(m.normals[0]), 1, 1e-6);
    expectConsistent(p.scene);
}

TEST(Reader3dsLoad, ReadsAFileAndReportsMissingOrForeignOnes) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::vector<std::string> messages;
    // One reader and one message list serve all the loads in this test, so the final comparison
    // also checks the order of the errors.
    Reader3ds reader([&messages](const char* t, const char* caption) {
        messages.push_back(std::string(caption) + ": " + t);
    });

    Scene3ds ship;
    EXPECT_TRUE(reader.load(ship, dir.write("ship.3ds", sampleShip()).c_str()));
    // Reading from disk must give just what parsing the same bytes in memory gives.
    EXPECT_EQ(describe(ship), describe(parse(sampleShip()).scene));
    EXPECT_TRUE(messages.empty());

    // Bytes after the main chunk are never read.
    Scene3ds padded;
    // A second complete model follows the first. Its object "x" would make a second mesh if the
    // reader went on past the main chunk's end.
    EXPECT_TRUE(reader.load(
        padded,
        dir.write("padded.3ds", cat({sampleShip(), model({editor({object("x", {})})})})).c_str()));
    EXPECT_EQ(padded.meshCount, 1);

    Scene3ds missing;
    const std::string missingPath = dir.path("none.3ds");
    EXPECT_FALSE(reader.load(missing, missingPath.c_str()));
    Scene3ds foreign;
    // Eight bytes are enough for a header, so this file fails by its id, while the empty one below
    // fails by its length; both give the same message.
    const std::string foreignPath = dir.write("image.3ds", {'G', 'I', 'F', '8', '9', 'a', 0, 0});
    EXPECT_FALSE(reader.load(foreign, foreignPath.c_str()));
    Scene3ds empty;
    const std::string emptyPath = dir.write("empty.3ds", {});
    EXPECT_FALSE(reader.load(empty, emptyPath.c_str()));
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Error: Unable to find the file: " + missingPath + "!",
                            "Error: Unable to load PRIMARY chunk from file: " + foreignPath + "!",
                            "Error: Unable to load PRIMARY chunk from file: " + emptyPath + "!"}));
    EXPECT_EQ(missing.meshCount + foreign.meshCount + empty.meshCount, 0);
}

// A file cut short keeps the meshes it holds whole and warns once; the mesh it ends in is kept
// only when its vertex and face lists are complete.
TEST(Reader3dsCutShort, KeepsTheWholeMeshesAndWarnsOnce) {
    const Bytes a = object(
        "a", {triMesh({vertexList({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), faceList({{0, 1, 2}})})});
    const Bytes b = object("b", {triMesh({vertexList({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}),
                                          faceList({{0, 1, 2}}), mapCoords({{0, 0}, {1, 1}})})});
    const Bytes whole = model({editor({a, b})});
    const Bytes onlyA = model({editor({a})});
    // Object "b" with its vertex and face lists whole and whatever is left of the rest: the scene
    // expected when the cut falls in or before the map coordinates.
    const auto bWith = [](std::initializer_list<Bytes> rest) {
        return object("b", {triMesh({vertexList({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}),
                                     faceList({{0, 1, 2}}), cat(rest)})});
    };
    // Header, count and two pairs of floats: 24 bytes. They are the last bytes of the file, so
    // taking them off ends it exactly behind b's face list.
    const size_t mapCoordsBytes = 6 + 2 + 2 * 8;
    // Chunks have no end mark, so b starts at byte onlyA.size() of the whole file. Its object
    // header, name, mesh header, vertex list header and count take 6 + 2 + 6 + 6 + 2 = 22 bytes,
    // so a cut 30 bytes in falls within the first vertex. Likewise a starts at byte 22 and a cut
    // at 40 falls in the header of its vertex list. One byte short of the end leaves 7 bytes of
    // the last pair, which is dropped while the first pair stays.
    const struct {
        const char* what;
        size_t keep; // bytes of the whole file
        Bytes same;
    } cases[] = {
        {"one byte short: b ends in its map coordinates, its lists whole", whole.size() - 1,
         model({editor({a, bWith({mapCoords({{0, 0}})})})})},
        {"b's map coordinates gone", whole.size() - mapCoordsBytes,
         model({editor({a, bWith({})})})},
        {"cut inside b's face list", whole.size() - mapCoordsBytes - 3, onlyA},
        {"cut inside b's vertex list", onlyA.size() + 30, onlyA},
        {"cut in b's header", onlyA.size() + 3, onlyA},
        {"cut right after a", onlyA.size(), onlyA},
        {"cut inside a: nothing whole", 40, model({editor({})})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The headers are left as they were, so the main chunk still claims the full length and
        // the reader can tell that the file was cut.
        const Bytes cut(whole.begin(), whole.begin() + long(c.keep));
        const Parsed p = parse(cut);
        EXPECT_TRUE(p.ok);
        expectConsistent(p.scene);
        Parsed same = parse(c.same);
        EXPECT_EQ(describe(p.scene), describe(same.scene));
        EXPECT_EQ(p.messages, std::vector<std::string>{kCutShortWarning});
    }
}

TEST(Reader3dsTriangleCap, AModelOverItsShareOfTheFrameIsRefused) {
    EXPECT_EQ(triangleCap(1), kFrameTriangleBudget);
    EXPECT_EQ(triangleCap(441), 2377u);
    // An argument of 0 gives the same cap as 1, the whole budget; there is no division by zero.
    EXPECT_EQ(triangleCap(0), kFrameTriangleBudget);
    const auto faces = [](size_t count) {
        // The same face is repeated, since the cap counts the entries of the face list and not
        // distinct triangles; three vertices are enough for any count.
        std::vector<F> list(count, F{0, 1, 2});
        return model({editor({object(
            "rock", {triMesh({vertexList({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), faceList(list)})})})});
    };
    // The cap itself is still allowed: 2377 loads and 2378 does not. 65535 is the most a face
    // list's 16-bit count can say.
    const struct {
        size_t faces;
        bool loaded;
    } cases[] = {{320, true}, {2377, true}, {2378, false}, {65535, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faces);
        Parsed p;
        MessageSink sink = [&p](const char* t, const char* caption) {
            p.messages.push_back(std::string(caption) + ": " + t);
        };
        const Bytes file = faces(c.faces);
        // The cap is the last argument. The parse helper leaves it out, so this test calls the
        // reader itself.
        p.ok = parse3ds(p.scene, file.data(), file.size(), "rock.3ds", sink, triangleCap(441));
        EXPECT_EQ(p.ok, c.loaded);
        if (c.loaded) {
            EXPECT_EQ(triangleCount(p.scene), c.faces);
            EXPECT_TRUE(p.messages.empty());
        } else {
            // A refused model leaves nothing behind, neither meshes nor materials, and the message
            // names the count found and the cap.
            EXPECT_EQ(p.scene.meshCount + p.scene.materialCount, 0);
            EXPECT_EQ(p.messages, std::vector<std::string>{
                                      "Error: The model rock.3ds has " + std::to_string(c.faces) +
                                      " triangles, more than the 2377 it may have here: it is "
                                      "not loaded!"});
        }
    }
}

TEST(Reader3dsLoad, APathThatIsNotAFileIsNamedAndNeverWaitedOn) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_EQ(mkdir(dir.path("folder.3ds").c_str(), 0755), 0);
    // Nothing ever opens this FIFO for writing, so an ordinary blocking open for reading would
    // wait forever and hang the test. The link below points to itself, so following it never
    // reaches a file.
    ASSERT_EQ(mkfifo(dir.path("fifo.3ds").c_str(), 0644), 0);
    ASSERT_EQ(symlink(dir.path("loop.3ds").c_str(), dir.path("loop.3ds").c_str()), 0);
    const struct {
        const char* name;
        const char* what;
    } cases[] = {
        {"folder.3ds", "a folder, not a file"},
        {"fifo.3ds", "a FIFO (named pipe), not a file"},
        {"loop.3ds", "a loop of symbolic links"},
    };
    for (const auto& c : cases) {
        // A new list and reader for each path, so the comparison shows that this path alone gave
        // exactly one message.
        std::vector<std::string> messages;
        Reader3ds reader([&messages](const char* t, const char* caption) {
            messages.push_back(std::string(caption) + ": " + t);
        });
        Scene3ds scene;
        const std::string path = dir.path(c.name);
        EXPECT_FALSE(reader.load(scene, path.c_str()));
        EXPECT_EQ(messages, std::vector<std::string>{"Error: Unable to read the file: " + path +
                                                     " (" + c.what + ")!"});
    }
}
