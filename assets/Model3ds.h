// SPDX-License-Identifier: MIT
// Model3ds.h -- a .3ds mesh centred, scaled, turned and recorded once into a display list
#pragma once

#include "assets/Reader3ds.h"
#include "scene/Geometry.h"
#include "scene/Vector3.h"

#include <cstdint>

// The texture corner of each triangle corner: every triangle shows the same corner of the image.
constexpr float kModelCornerTexCoords[3][2] = {{0, 0}, {0, 1}, {1, 0}};

class Model3ds : public Geometry {
  public:
    Reader3ds reader; // holds no file outside loading
    Scene3ds scene;   // the file's meshes; its materials are dropped after loading
    Vector3 boxMax{-999999, -999999, -999999}; // model units; largest coordinate per axis
    Vector3 boxMin{999999, 999999, 999999};    // model units; smallest coordinate per axis
    float extent = 0;         // model units; largest side of the box (negative with no vertices)
    float modelRadius = 0;    // model units; farthest vertex from the centroid
    Vector3 centroid;         // model units; mean of all vertices of all meshes
    float yaw = 0;            // degrees about +Y, applied when drawing
    float size = 1;           // world units that extent is scaled to; always > 0
    int32_t texture = -1;     // GL texture name drawn on the mesh; -1 for none
    uint32_t vertexTotal = 0; // vertices of all meshes
    bool closed = false;      // every mesh closed, wound one way and facing out: back faces culled

    // Loads and measures the file at path, then records the display list through the painter
    // (scene/Painter.h), which needs a current GL context; without a painter there is none. A
    // missing or unreadable file is reported by the reader and gives an empty model that draws
    // nothing. A size of 0 or below counts as 1. copiesPerFrame: how many objects draw the model
    // each frame; a file with more triangles than its share of the frame's budget (triangleCap) is
    // refused by the reader and gives the empty model too.
    Model3ds(const char* path, float yaw_, float size_, int32_t texture_,
             unsigned copiesPerFrame = 1);
    ~Model3ds() override;

    Model3ds(const Model3ds&) = delete;
    Model3ds& operator=(const Model3ds&) = delete;

    void render() override; // the centred, scaled, turned triangles; recorded by compile
    // Multiplies the turn, scale and centring that render records onto the current GL matrix.
    // Drawing side only: defined in view/modelDrawing.cpp.
    void applyModelTransform() const;
    // A BoundingSphere of radius scale() * modelRadius, owned by the caller; null without memory.
    BoundingVolume* createVolume() override;
    // Binds the texture unless it is -1, then replays the display list; a closed model's back
    // faces are culled on the fast path.
    void draw() override;

    // World units per model unit: size / extent, or size when the extent is 0 (all vertices in
    // one point) or negative (no vertices), so no infinite or NaN scale reaches GL.
    float scale() const;

  private:
    void dropMaterials();
    void measure();
};
