// SPDX-License-Identifier: MIT
// ceiling.h -- the frame's ceiling: the picture of a flight frame (sky, the rocks in view, the
// cockpit, the HUD strip) drawn by the best path this renderer offers, to measure the game's
// frame against
#pragma once

#include "platform/gl.h"
#include "scene/Vector3.h"

#include <array>
#include <vector>

using ViewMatrix = std::array<GLfloat, 16>; // a model-view matrix by columns

// Built from the game's own world once initGame has run and the flight has started: the same
// asteroids at the same places with the same models, textures and tint, the local craft's
// model as the cockpit, the game's sky and HUD textures. What it leaves out is what the game
// adds on top: HUD texts, crosshair, shots, the shield, the simulation.
//
// The path: static indexed world-space buffers for the field (one multi-draw per texture over
// the rocks that pass the frustum test), one static indexed buffer for the cockpit, back faces
// culled, blending off outside the HUD strip, one light, no colour clear (the sky is drawn last
// at the far depth and covers every pixel left).
class Ceiling {
  public:
    void build();
    void draw(const ViewMatrix& view, const Vector3& eye);

  private:
    struct Rock {
        Vector3 centre;
        float radius;
        GLint firstIndex; // into the field's index buffer
        GLsizei indexCount;
    };
    struct TextureGroup {
        GLuint texture;
        std::vector<Rock> rocks;
        std::vector<GLsizei> counts; // this frame's ranges
        std::vector<const void*> offsets;
    };
    std::vector<TextureGroup> groups_;
    GLfloat tint_[3] = {1, 1, 1};
    GLuint fieldVertices_ = 0, fieldIndices_ = 0;
    GLuint cockpitVertices_ = 0, cockpitIndices_ = 0;
    GLsizei cockpitIndexCount_ = 0;
    GLuint cockpitTexture_ = 0;
    bool cockpitTextured_ = false;
    GLfloat cockpitTint_[3] = {1, 1, 1};
    ViewMatrix cockpitMatrix_{};

    void buildField();
    void buildCockpit();
    void drawField();
    void drawCockpit();
    void drawHudStrip();
};
