// SPDX-License-Identifier: MIT
// writer3ds.h -- writes a Mesh as a 3D Studio (.3ds) file of one object and one material
#pragma once

#include <cstdint>
#include <string>

#include "Mesh.h"

struct ModelMaterial {
    std::string name;        // material name, matched by the object's face group
    uint8_t colour[3];       // diffuse red, green, blue
    std::string textureFile; // texture map file name; empty for none
};

// The file holds the mesh in 3D Studio's axes (z up): a game-axes point (x, y, z) is stored as
// (x, -z, y), which the game's reader turns back. Chunks: main 0x4D4D; version 0x0002 (3); editor
// 0x3D3D with the mesh version 0x3D3E first, the master scale, the material 0xAFFF (name, ambient,
// diffuse, specular colours, texture map), then the object 0x4000 with its mesh 0x4100: vertices
// 0x4110, map coordinates 0x4140, local axes 0x4160, faces 0x4120 with the material group 0x4130
// inside. At most 65535 vertices and faces. Returns false, after a message on standard error, when
// the file cannot be written.
bool write3ds(const std::string& path, const Mesh& mesh, const std::string& objectName,
              const ModelMaterial& material);
