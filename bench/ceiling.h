// SPDX-License-Identifier: MIT
// ceiling.h -- the frame's ceiling: the picture of a flight frame (sky, the rocks in view, the
// cockpit, the shots, the crosshair, the HUD strip and its texts) drawn by the best path this
// renderer offers, to measure the game's frame against
#pragma once

#include "bench/glyphAtlas.h"
#include "platform/gl.h"
#include "scene/Vector3.h"
#include "view/hud.h"

#include <array>
#include <vector>

using ViewMatrix = std::array<GLfloat, 16>; // a model-view matrix by columns

// What changes from one flight frame to the next, taken from the game right after it drew the
// frame: the view, the shots in flight, the crosshair's place and the HUD's readings.
struct CeilingFrame {
    struct Shot {
        Vector3 position;
        float halfSize;
        GLuint texture;
    };
    ViewMatrix view{};
    Vector3 eye;
    std::vector<Shot> shots; // in the game's drawing order
    bool crosshair = false;  // the game draws one: there is a local craft
    Vector3 aim;             // the crosshair's centre, world units
    HudReadings hud{};

    static CeilingFrame capture(); // of the game's globals now: gCamera, gProjectiles, the craft
};

// Built from the game's own world once initGame has run and the flight has started: the same
// asteroids at the same places with the same models, textures and tint, the local craft's
// model as the cockpit, the game's sky and HUD textures, the HUD's two fonts. What it leaves out
// is the shield (drawn only after a hit) and the simulation.
//
// The path: static indexed world-space buffers for the field (one multi-draw per texture over
// the rocks that pass the frustum test), one static indexed buffer for the cockpit, back faces
// culled, blending off but for the shots and the HUD strip, one light, no colour clear (the sky
// is drawn last at the far depth and covers every pixel left). The shots: one array of
// camera-facing squares turned on the processor as the game turns them, one draw a run of one
// texture, blended. The HUD's texts: one array of quads cut from a glyph atlas of the game's own
// fonts, alpha-tested, one draw.
class Ceiling {
  public:
    void build(); // changes the back buffer (the glyph atlas is read from it)
    void draw(const CeilingFrame& frame);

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
    GlyphAtlas glyphs_;
    std::vector<GlyphVertex> textQuads_;              // this frame's
    std::vector<std::array<GLfloat, 8>> shotCorners_; // this frame's: position, normal, texture

    void buildField();
    void buildCockpit();
    void drawField();
    void drawCockpit();
    void drawHudStrip();
    Vector3 drawShots(const CeilingFrame& frame); // the last square's normal, as the game gives it
    void drawCrosshair(const CeilingFrame& frame, const Vector3& normal);
    void drawHudTexts(const HudReadings& readings);
};
