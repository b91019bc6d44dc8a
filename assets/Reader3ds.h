// SPDX-License-Identifier: MIT
// Reader3ds.h -- the .3ds model reader: a file's chunk tree to meshes and materials
#pragma once

#include "assets/Scene3ds.h"
#include "platform/messageBox.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>

// Triangles one frame may draw of the models read here. The generated world draws about 142,000
// (441 rocks of 320 and a ship of at most 988). A rock of 65,535 faces (28.9 million triangles a
// frame) made frames of 18 s on a software renderer: at that rate this budget (the 441 rocks at
// their cap, or a ship at its cap) takes under a second, and a graphics card draws it in
// milliseconds.
constexpr uint64_t kFrameTriangleBudget = uint64_t(1) << 20; // 1,048,576

// Most triangles a model drawn copiesPerFrame times a frame may have: its share of the budget.
// A ship (once a frame) may have the whole budget, 33 times the largest real model at hand; the
// rock, drawn 441 times, 2,377: seven times the generated one.
uint64_t triangleCap(unsigned copiesPerFrame);

// Receives each message the reader has for the user: its text and its caption ("Error" or
// "Warning"). The game passes messageBox, a modal dialog; tools and tests collect the texts.
using MessageSink = std::function<void(const char* text, const char* caption)>;

class Reader3ds final {
  public:
    explicit Reader3ds(MessageSink sink = messageBox) : sink_(std::move(sink)) {}

    // Reads the model at path (NUL-terminated) into scene, which must hold no meshes and no
    // materials. True when the file was parsed, even if it held no meshes; every mesh then has its
    // normals. False, with scene unchanged and a message sent to the sink, when the file cannot be
    // opened, is not a regular file (a folder, FIFO, device, link loop: named in the message), does
    // not start with a main (0x4D4D) chunk or has more than maxTriangles triangles. Reads the
    // file only as far as its main chunk reaches.
    bool load(Scene3ds& scene, const char* path, uint64_t maxTriangles = kFrameTriangleBudget);

    Reader3ds(const Reader3ds&) = delete;
    Reader3ds& operator=(const Reader3ds&) = delete;

  private:
    MessageSink sink_;
    std::FILE* file_ = nullptr; // open only while load runs
};

// Parses a whole .3ds file held in memory (data: size bytes, borrowed) into scene, as load does;
// fileName only fills the messages. Safe on any bytes:
//  - a chunk whose length is below 6, or that reaches past the end of its parent, ends the loop
//    over that parent: what was read before it stays, and reading goes on after the
//    parent's end;
//  - lists hold only the entries their chunk's body has bytes for (a count larger than the body
//    is cut to the body), so nothing is allocated beyond what the data holds;
//  - chunks nested deeper than real files ever nest (16 levels) are skipped whole, with one
//    "Warning" that says so;
//  - faces naming a vertex at or beyond vertexCount are dropped once the whole file is read (the
//    vertex list may come after the face list), before the normals are built, with one "Warning"
//    that counts them;
//  - vertices that are not finite or lie farther than 1e7 from the origin are kept, with one
//    "Warning" that counts them;
//  - data that ends before the main chunk does (a file cut short) keeps the meshes read whole,
//    drops the one the data ends in unless its vertex and face lists were complete, and sends one
//    "Warning" that the file is cut short;
//  - a scene of more than maxTriangles triangles is refused: false, scene left empty, and an
//    "Error" message.
bool parse3ds(Scene3ds& scene, const uint8_t* data, size_t size, const char* fileName,
              const MessageSink& sink, uint64_t maxTriangles = kFrameTriangleBudget);

// All faces of all meshes.
uint64_t triangleCount(const Scene3ds& scene);

// True when the scene has at most cap triangles; otherwise sends "The model <file> has N
// triangles, more than the M it may have here: it is not loaded!" with caption "Error".
bool withinTriangleCap(const Scene3ds& scene, uint64_t cap, const char* fileName,
                       const MessageSink& sink);

// Fills every mesh's normals: for each vertex the unit vector of minus the sum of the face
// vectors (P0 - P2) x (P2 - P1) of the faces naming it, each face counted once. A vertex no face
// names, or whose faces sum to zero, gets the zero vector. Faces naming missing vertices are
// ignored. One pass over the faces.
void buildVertexNormals(Scene3ds& scene);
