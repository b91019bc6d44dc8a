// SPDX-License-Identifier: MIT
// Scene3ds.h -- what the .3ds reader makes of one file: meshes, materials and the chunk being read
#pragma once

#include "scene/Vector3.h"

#include <cstdint>
#include <vector>

constexpr int kName3dsSize = 255; // bytes of a name field, its NUL included: 254 characters kept

// One chunk being read: its header and how much of it has been read.
struct Chunk3ds {
    uint16_t id = 0;
    uint32_t length = 0;   // bytes of the whole chunk, its 6-byte header included
    uint32_t consumed = 0; // bytes of this chunk read so far, its header included
    bool cut = false;      // the data ends inside it (a file cut short): it is read as far as
                           // the data goes
};

// A triangle: three indices into its mesh's vertices (the file's u16 values, widened).
struct Face3ds {
    int32_t vertex[3] = {0, 0, 0};
};

// A texture map coordinate as stored in the file.
struct TexCoord3ds {
    float u = 0, v = 0;
};

// One 0x4000 object. Cameras and lights are objects too and stay empty meshes.
struct Mesh3ds {
    int32_t vertexCount = 0;   // entries in vertices and normals
    int32_t faceCount = 0;     // entries in faces; every face names vertices below vertexCount
    int32_t texCoordCount = 0; // entries in texCoords; need not equal vertexCount
    int32_t materialIndex = 0; // into the scene's materials; -1: named material not (yet) defined;
                               // 0 when the mesh has no material chunk
    bool hasTexture = false;   // an assigned material had a texture file
    char name[kName3dsSize] = {}; // NUL-terminated object name
    std::vector<Vector3>
        vertices; // positions turned to the game's axes: file (x, y, z) -> (x, z, -y)
    std::vector<Vector3>
        normals; // unit vertex normals; zero for a vertex no face gives a direction
    std::vector<TexCoord3ds> texCoords;
    std::vector<Face3ds> faces;
};

// One 0xAFFF material.
struct Material3ds {
    char name[kName3dsSize] = {};        // NUL-terminated
    char textureFile[kName3dsSize] = {}; // NUL-terminated texture file name; empty without a map
    uint8_t colour[3] = {0, 0, 0};       // diffuse red, green, blue
};

// Everything one file yields, in file order. The counts always equal the sizes of the lists.
struct Scene3ds {
    int32_t meshCount = 0;
    int32_t materialCount = 0;
    std::vector<Material3ds> materials;
    std::vector<Mesh3ds> meshes;
};
