// SPDX-License-Identifier: MIT
// asteroidBatch.h -- the asteroid field in static world-space buffers, drawn with one
// multi-draw per texture over the rocks that pass the frustum test
#pragma once

#include "platform/gl.h"
#include "scene/Object3d.h"

#include <cstddef>
#include <vector>

class Model3ds;

// The field never moves, so each rock's triangles are placed in the world once, at set-up. The
// world list still holds every asteroid as an Object3d (collisions, shots, the frustum test);
// only the drawing moves here.
class AsteroidBatch {
  public:
    AsteroidBatch() = default;
    ~AsteroidBatch(); // the buffers are the GL context's: release() needs it current
    AsteroidBatch(const AsteroidBatch&) = delete;
    AsteroidBatch& operator=(const AsteroidBatch&) = delete;

    // Places the triangles of every rock that is a plain Object3d on a textured Model3ds as that
    // rock draws them, in the order given (neighbours of one texture and tint make one run, one
    // multi-draw), and gives each its batchSlot; any other object is left to draw itself. The
    // rocks must not move afterwards. Replaces what an earlier build held. Needs a current GL
    // context; leaves the model-view matrix as it found it.
    void build(const std::vector<Object3d*>& rocks);
    void release(); // frees the buffers; the slots handed out before mean nothing afterwards

    // The opaque pass hands over each batched rock it walks past; it is drawn when the frustum
    // test left it in view and it is visible. The pass hands them over in list order.
    void mark(const Object3d& rock);
    // Draws the marked rocks under the current model-view matrix (the view), then forgets them;
    // the pass calls it before each object that draws itself and at its end, so everything is
    // drawn in the world list's order, as the straightforward path draws it. Leaves GL's current
    // colour, normal and texture coordinate as the last marked rock's own display list would.
    void drawMarked();

    size_t rockCount() const { return slots_.size(); }
    size_t vertexCount() const { return vertexCount_; }

  private:
    struct Run { // rocks of one texture and tint, their indices side by side in the buffer
        GLuint texture = 0;
        Colour colour;
        bool closed = false; // the model is closed and faces out: back faces culled
    };
    struct Slot {
        size_t run = 0;
        GLuint firstIndex = 0; // into the index buffer
        GLsizei indexCount = 0;
        Vector3 lastNormal; // the last normal of the model's own display list, model units
    };
    std::vector<Run> runs_;
    std::vector<Slot> slots_; // by batchSlot; runs follow each other in slot order
    std::vector<bool> marked_;
    size_t markedCount_ = 0;
    size_t lastMarked_ = 0; // the slot marked last: the last in list order
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t vertexCount_ = 0;
    std::vector<GLsizei> counts_; // the multi-draw's ranges, kept to spare an allocation a frame
    std::vector<const void*> offsets_;

    size_t runFor(const Model3ds& model, const Colour& colour); // finds or adds the run
    void drawRun(size_t run, size_t firstSlot, size_t endSlot);
};

// The game's field: built by the world set-up, drawn by the fast path's opaque pass.
extern AsteroidBatch gAsteroidBatch;
