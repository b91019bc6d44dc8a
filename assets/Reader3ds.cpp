// SPDX-License-Identifier: MIT
// Reader3ds.cpp -- the three chunk loops over a file held in memory, and the vertex normals
#include "assets/Reader3ds.h"

#include "assets/ByteReader.h"
#include "assets/fileBytes.h"
#include "platform/regularFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint16_t kMainChunk = 0x4D4D;
constexpr uint16_t kVersionChunk = 0x0002;
constexpr uint16_t kEditorChunk = 0x3D3D;
constexpr uint16_t kObjectChunk = 0x4000;
constexpr uint16_t kMaterialChunk = 0xAFFF;
constexpr uint16_t kTriangleMeshChunk = 0x4100;
constexpr uint16_t kVertexListChunk = 0x4110;
constexpr uint16_t kFaceListChunk = 0x4120;
constexpr uint16_t kFaceMaterialChunk = 0x4130;
constexpr uint16_t kMapCoordsChunk = 0x4140;
constexpr uint16_t kMaterialNameChunk = 0xA000;
constexpr uint16_t kDiffuseChunk = 0xA020;
constexpr uint16_t kTextureMapChunk = 0xA200;
constexpr uint16_t kMapFileChunk = 0xA300;

constexpr uint32_t kHeaderSize = 6;
constexpr int kNewestVersion = 3; // later versions may hold what this reader misreads
// Real files nest about five levels deep. Chunks below this depth are skipped whole, so no file
// can exhaust the stack however deeply its chunks nest.
constexpr int kMaxDepth = 16;
// Real models lie within a few thousand units of their origin; a coordinate past this is a sign
// of a broken file (the measures still cope, in double, up to the float range's end).
constexpr float kMostVertexCoordinate = 1e7f;

bool readHeader(ByteReader& in, Chunk3ds& chunk) {
    chunk = Chunk3ds{};
    if (!in.readU16(chunk.id) || !in.readU32(chunk.length))
        return false;
    chunk.consumed = kHeaderSize;
    return true;
}

// Walks the chunk tree. Every handler reads only inside its chunk's body and counts each byte it
// reads in the chunk's consumed, so the reading position is always the parent's start plus its
// consumed.
class ChunkParser final {
  public:
    ChunkParser(Scene3ds& scene, ByteReader& in, const MessageSink& sink)
        : scene_(scene), in_(in), sink_(sink) {}

    bool nestedTooDeep() const { return tooDeep_; } // chunks were skipped for their depth

    void readSceneChunks(Chunk3ds& parent, int depth) {
        Chunk3ds child;
        while (nextChild(parent, child)) {
            const bool nests =
                child.id == kEditorChunk || child.id == kObjectChunk || child.id == kMaterialChunk;
            if (nests && depth >= kMaxDepth)
                skipTooDeep(child);
            else if (child.id == kVersionChunk)
                readVersion(child);
            else if (child.id == kEditorChunk)
                readEditor(child, depth);
            else if (child.id == kObjectChunk)
                readObject(child, depth);
            else if (child.id == kMaterialChunk)
                readMaterial(child, depth);
            else
                skipRest(child);
            parent.consumed += child.consumed;
        }
    }

  private:
    Scene3ds& scene_;
    ByteReader& in_;
    const MessageSink& sink_;
    // Material names to the first index holding each, for the materials up to indexedMaterials_.
    // A material's name is final once its chunk is read, and no face material chunk stands inside
    // a material chunk, so the index only ever grows. Scanning every material for every face
    // material chunk instead would make a file of many of both take seconds.
    std::unordered_map<std::string, size_t> materialIndex_;
    size_t indexedMaterials_ = 0;
    bool listCut_ = false; // the file ended inside the vertex or face list of the current object
    bool tooDeep_ = false;

    void skipTooDeep(Chunk3ds& chunk) {
        tooDeep_ = true;
        skipRest(chunk);
    }

    // The first material named name, or -1.
    int32_t findMaterial(const char* name) {
        for (; indexedMaterials_ < scene_.materials.size(); ++indexedMaterials_)
            materialIndex_.emplace(scene_.materials[indexedMaterials_].name, indexedMaterials_);
        const auto found = materialIndex_.find(name);
        return found == materialIndex_.end() ? -1 : static_cast<int32_t>(found->second);
    }

    // Bytes of chunk's body still to read, as far as the data goes (a file cut short ends inside
    // its last chunks), so no count is ever taken from bytes that are not there.
    uint32_t bodyLeft(const Chunk3ds& chunk) const {
        return static_cast<uint32_t>(
            std::min<size_t>(chunk.length - chunk.consumed, in_.remaining()));
    }

    void take(Chunk3ds& chunk, uint32_t count) { // count bytes of the body, already checked
        in_.skip(count);
        chunk.consumed += count;
    }

    // Reads and discards what is left of chunk's body, as far as the data goes.
    void skipRest(Chunk3ds& chunk) { take(chunk, bodyLeft(chunk)); }

    // The next child of parent, with its header read. False when the parent is used up, or when
    // the next child is too short for its header or does not fit in the parent: that ends the
    // loop over the parent, and the rest of the parent is skipped. A child that fits its parent
    // but runs past the end of the data (a file cut short) is read as far as the data goes and
    // marked cut.
    bool nextChild(Chunk3ds& parent, Chunk3ds& child) {
        if (parent.consumed >= parent.length)
            return false;
        ByteReader peek(in_.current(), in_.remaining());
        const uint32_t room = parent.length - parent.consumed; // as the parent claims it
        if (room < kHeaderSize || !readHeader(peek, child) || child.length < kHeaderSize ||
            child.length > room) {
            skipRest(parent);
            return false;
        }
        child.cut = child.length > in_.remaining();
        in_.skip(kHeaderSize);
        return true;
    }

    uint16_t readCount(Chunk3ds& chunk) { // a list's u16 count; 0 when the body is too short
        uint16_t count = 0;
        if (bodyLeft(chunk) >= 2 && in_.readU16(count))
            chunk.consumed += 2;
        return count;
    }

    float readFloat(Chunk3ds& chunk) { // only called where the body holds the bytes
        float value = 0;
        if (in_.readF32(value))
            chunk.consumed += 4;
        return value;
    }

    uint16_t readU16(Chunk3ds& chunk) {
        uint16_t value = 0;
        if (in_.readU16(value))
            chunk.consumed += 2;
        return value;
    }

    // Reads a NUL-terminated string from the body, up to and including its NUL or to the end of
    // the body; field keeps the first 254 characters.
    void readString(Chunk3ds& chunk, char (&field)[kName3dsSize]) {
        size_t kept = 0;
        uint8_t byte = 0;
        while (bodyLeft(chunk) > 0 && in_.readU8(byte)) {
            ++chunk.consumed;
            if (byte == 0)
                break;
            if (kept < kName3dsSize - 1)
                field[kept++] = static_cast<char>(byte);
        }
        field[kept] = '\0';
    }

    void readVersion(Chunk3ds& chunk) {
        int32_t version = 0;
        if (bodyLeft(chunk) == 4 && in_.readI32(version)) {
            chunk.consumed += 4;
            if (version > kNewestVersion)
                sink_("This 3DS file is over version 3 so it may load incorrectly", "Warning");
        }
        skipRest(chunk);
    }

    // Editor data: its first sub-chunk is skipped whatever its id (normally the mesh version, but
    // in some files a material that is then lost); the rest runs through the scene loop.
    void readEditor(Chunk3ds& chunk, int depth) {
        Chunk3ds first;
        if (!nextChild(chunk, first))
            return;
        skipRest(first);
        chunk.consumed += first.consumed;
        readSceneChunks(chunk, depth + 1);
    }

    void readObject(Chunk3ds& chunk, int depth) {
        scene_.meshes.emplace_back();
        Mesh3ds& mesh = scene_.meshes.back(); // the mesh loop appends nothing to the scene
        listCut_ = false;
        readString(chunk, mesh.name);
        readMeshChunks(mesh, chunk, depth + 1);
        // The object the file ends in: its lists are kept only when they were read whole.
        if (chunk.cut && (listCut_ || mesh.vertices.empty() || mesh.faces.empty()))
            scene_.meshes.pop_back();
        scene_.meshCount = static_cast<int32_t>(scene_.meshes.size());
    }

    void readMaterial(Chunk3ds& chunk, int depth) {
        scene_.materials.emplace_back();
        scene_.materialCount = static_cast<int32_t>(scene_.materials.size());
        readMaterialChunks(scene_.materials.back(), chunk, depth + 1);
    }

    void readMeshChunks(Mesh3ds& mesh, Chunk3ds& parent, int depth) {
        Chunk3ds child;
        while (nextChild(parent, child)) {
            if (child.id == kTriangleMeshChunk && depth >= kMaxDepth)
                skipTooDeep(child);
            else if (child.id == kTriangleMeshChunk)
                readMeshChunks(mesh, child, depth + 1);
            else if (child.id == kVertexListChunk)
                readVertices(mesh, child);
            else if (child.id == kFaceListChunk)
                readFaces(mesh, child);
            else if (child.id == kFaceMaterialChunk)
                readFaceMaterial(mesh, child);
            else if (child.id == kMapCoordsChunk)
                readMapCoords(mesh, child);
            else
                skipRest(child);
            parent.consumed += child.consumed;
        }
    }

    void readVertices(Mesh3ds& mesh, Chunk3ds& chunk) {
        listCut_ = listCut_ || chunk.cut;
        const uint32_t listed = readCount(chunk); // before bodyLeft: it takes the count's bytes
        const uint32_t count = std::min<uint32_t>(listed, bodyLeft(chunk) / 12);
        mesh.vertices.assign(count, Vector3());
        for (Vector3& vertex : mesh.vertices) {
            const float x = readFloat(chunk), y = readFloat(chunk), z = readFloat(chunk);
            vertex = Vector3(x, z, -y); // the file's z is up, the game's y
        }
        mesh.vertexCount = static_cast<int32_t>(count);
        skipRest(chunk); // bytes beyond the count
    }

    // Reads exactly the listed faces: the sub-chunks behind them (the material groups) are met
    // by the enclosing loop. A count the body cannot hold is cut and the body used up.
    void readFaces(Mesh3ds& mesh, Chunk3ds& chunk) {
        listCut_ = listCut_ || chunk.cut;
        const uint32_t listed = readCount(chunk);
        const uint32_t count = std::min<uint32_t>(listed, bodyLeft(chunk) / 8);
        mesh.faces.assign(count, Face3ds());
        for (Face3ds& face : mesh.faces) {
            for (int32_t& index : face.vertex)
                index = readU16(chunk);
            readU16(chunk); // edge flags
        }
        mesh.faceCount = static_cast<int32_t>(count);
        if (count < listed || chunk.consumed == kHeaderSize) // cut, or no room for the count
            skipRest(chunk);
    }

    void readFaceMaterial(Mesh3ds& mesh, Chunk3ds& chunk) {
        char name[kName3dsSize];
        readString(chunk, name);
        mesh.materialIndex = findMaterial(name);
        if (mesh.materialIndex >= 0 && scene_.materials[size_t(mesh.materialIndex)].textureFile[0])
            mesh.hasTexture = true;
        skipRest(chunk); // the group's face numbers
    }

    void readMapCoords(Mesh3ds& mesh, Chunk3ds& chunk) {
        const uint32_t listed = readCount(chunk); // before bodyLeft: it takes the count's bytes
        const uint32_t count = std::min<uint32_t>(listed, bodyLeft(chunk) / 8);
        mesh.texCoords.assign(count, TexCoord3ds());
        for (TexCoord3ds& coord : mesh.texCoords) {
            coord.u = readFloat(chunk);
            coord.v = readFloat(chunk);
        }
        mesh.texCoordCount = static_cast<int32_t>(count);
        skipRest(chunk);
    }

    void readMaterialChunks(Material3ds& material, Chunk3ds& parent, int depth) {
        Chunk3ds child;
        while (nextChild(parent, child)) {
            if (child.id == kMaterialNameChunk)
                readString(child, material.name);
            else if (child.id == kDiffuseChunk)
                readColour(material, child);
            else if (child.id == kTextureMapChunk && depth >= kMaxDepth)
                tooDeep_ = true; // skipped below
            else if (child.id == kTextureMapChunk)
                readMaterialChunks(material, child, depth + 1);
            else if (child.id == kMapFileChunk)
                readString(child, material.textureFile);
            // All but the colour chunk are used up here; what follows a colour chunk's first
            // sub-chunk comes to this loop as if it were a child of its own.
            if (child.id != kDiffuseChunk)
                skipRest(child);
            parent.consumed += child.consumed;
        }
    }

    // The first colour sub-chunk's first three bytes, whatever its id. Anything after that
    // sub-chunk (a second colour) is met by the enclosing loop.
    void readColour(Material3ds& material, Chunk3ds& chunk) {
        Chunk3ds colour;
        if (!nextChild(chunk, colour))
            return;
        uint8_t rgb[3] = {0, 0, 0};
        const uint32_t count = std::min<uint32_t>(3, bodyLeft(colour));
        in_.readBytes(rgb, count);
        colour.consumed += count;
        std::memcpy(material.colour, rgb, sizeof rgb);
        skipRest(colour);
        chunk.consumed += colour.consumed;
    }
};

// Drops the faces naming a vertex the mesh does not have; returns how many.
size_t dropFacesOutOfRange(Mesh3ds& mesh) {
    const size_t before = mesh.faces.size();
    const auto outOfRange = [&mesh](const Face3ds& face) {
        return std::any_of(std::begin(face.vertex), std::end(face.vertex),
                           [&mesh](int32_t index) { return index >= mesh.vertexCount; });
    };
    mesh.faces.erase(std::remove_if(mesh.faces.begin(), mesh.faces.end(), outOfRange),
                     mesh.faces.end());
    mesh.faceCount = static_cast<int32_t>(mesh.faces.size());
    return before - mesh.faces.size();
}

bool wildCoordinate(float value) {
    return !(std::fabs(value) <= kMostVertexCoordinate); // nan and inf too
}

size_t wildVertices(const Scene3ds& scene) {
    size_t wild = 0;
    for (const Mesh3ds& mesh : scene.meshes)
        for (const Vector3& v : mesh.vertices)
            wild += wildCoordinate(v.x) || wildCoordinate(v.y) || wildCoordinate(v.z);
    return wild;
}

// The warnings for data the reader reads past without a word of its own: one each.
void warnOfOddities(const Scene3ds& scene, size_t facesDropped, bool tooDeep, const char* fileName,
                    const MessageSink& sink) {
    const std::string file = std::string("The file ") + fileName;
    if (const size_t wild = wildVertices(scene)) {
        const std::string text = file + " has " + std::to_string(wild) +
                                 " vertices that are not finite or lie farther than 1e7 from "
                                 "its origin: the model may not show as it should!";
        sink(text.c_str(), "Warning");
    }
    if (facesDropped > 0) {
        const std::string text = file + " has " + std::to_string(facesDropped) +
                                 " faces naming vertices past the end of their vertex list: "
                                 "they are left out!";
        sink(text.c_str(), "Warning");
    }
    if (tooDeep) {
        const std::string text = file + " nests its chunks more than " + std::to_string(kMaxDepth) +
                                 " deep: the chunks below that are skipped!";
        sink(text.c_str(), "Warning");
    }
}

void buildMeshNormals(Mesh3ds& mesh) {
    const size_t vertexCount = mesh.vertices.size();
    std::vector<Vector3> sums(vertexCount);
    std::vector<int> counts(vertexCount, 0);
    for (const Face3ds& face : mesh.faces) {
        const int32_t a = face.vertex[0], b = face.vertex[1], c = face.vertex[2];
        if (a < 0 || b < 0 || c < 0 || size_t(a) >= vertexCount || size_t(b) >= vertexCount ||
            size_t(c) >= vertexCount)
            continue;
        const Vector3& p0 = mesh.vertices[a];
        const Vector3& p1 = mesh.vertices[b];
        const Vector3& p2 = mesh.vertices[c];
        const Vector3 faceVector = cross(p0 - p2, p2 - p1); // twice the area: big faces weigh more
        sums[a] += faceVector;
        ++counts[a];
        if (b != a) {
            sums[b] += faceVector;
            ++counts[b];
        }
        if (c != a && c != b) {
            sums[c] += faceVector;
            ++counts[c];
        }
    }
    mesh.normals.assign(vertexCount, Vector3());
    for (size_t v = 0; v < vertexCount; ++v)
        if (counts[v] > 0)
            mesh.normals[v] = normalize(sums[v] * (1.0f / -float(counts[v])));
}

} // namespace

bool parse3ds(Scene3ds& scene, const uint8_t* data, size_t size, const char* fileName,
              const MessageSink& sink, uint64_t maxTriangles) {
    ByteReader in(data, size);
    Chunk3ds main;
    if (!readHeader(in, main) || main.id != kMainChunk) {
        const std::string text =
            std::string("Unable to load PRIMARY chunk from file: ") + fileName + "!";
        sink(text.c_str(), "Error");
        return false;
    }
    ChunkParser parser(scene, in, sink);
    parser.readSceneChunks(main, 0);
    if (main.length > size) {
        const std::string text = std::string("The file ") + fileName +
                                 " is cut short: only the meshes it holds whole are loaded!";
        sink(text.c_str(), "Warning");
    }
    size_t facesDropped = 0;
    for (Mesh3ds& mesh : scene.meshes)
        facesDropped += dropFacesOutOfRange(mesh);
    warnOfOddities(scene, facesDropped, parser.nestedTooDeep(), fileName, sink);
    if (!withinTriangleCap(scene, maxTriangles, fileName, sink)) {
        scene = Scene3ds{};
        return false;
    }
    buildVertexNormals(scene);
    return true;
}

uint64_t triangleCount(const Scene3ds& scene) {
    uint64_t triangles = 0;
    for (const Mesh3ds& mesh : scene.meshes)
        triangles += mesh.faces.size();
    return triangles;
}

uint64_t triangleCap(unsigned copiesPerFrame) {
    return kFrameTriangleBudget / (copiesPerFrame > 0 ? copiesPerFrame : 1);
}

bool withinTriangleCap(const Scene3ds& scene, uint64_t cap, const char* fileName,
                       const MessageSink& sink) {
    const uint64_t triangles = triangleCount(scene);
    if (triangles <= cap)
        return true;
    const std::string text = std::string("The model ") + fileName + " has " +
                             std::to_string(triangles) + " triangles, more than the " +
                             std::to_string(cap) + " it may have here: it is not loaded!";
    sink(text.c_str(), "Error");
    return false;
}

void buildVertexNormals(Scene3ds& scene) {
    for (Mesh3ds& mesh : scene.meshes)
        buildMeshNormals(mesh);
}

bool Reader3ds::load(Scene3ds& scene, const char* path, uint64_t maxTriangles) {
    const CheckedFile checked = openRegularFile(path);
    file_ = checked.file;
    if (!file_) {
        const std::string text = checked.problem == FileProblem::Missing
                                     ? std::string("Unable to find the file: ") + path + "!"
                                     : std::string("Unable to read the file: ") + path + " (" +
                                           fileProblemText(checked) + ")!";
        sink_(text.c_str(), "Error");
        return false;
    }
    std::vector<uint8_t> bytes;
    appendFileBytes(file_, kHeaderSize, bytes);
    ByteReader header(bytes.data(), bytes.size());
    Chunk3ds main;
    if (readHeader(header, main) && main.id == kMainChunk)
        appendFileBytes(file_, std::max(main.length, kHeaderSize), bytes);
    std::fclose(file_);
    file_ = nullptr;
    return parse3ds(scene, bytes.data(), bytes.size(), path, sink_, maxTriangles);
}
