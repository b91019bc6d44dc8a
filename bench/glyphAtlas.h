// SPDX-License-Identifier: MIT
// glyphAtlas.h -- the printable glyphs of the game's own bitmap fonts in one alpha texture, and
// text as textured quads from it: the ceiling's way of drawing the HUD's texts
#pragma once

#include "platform/gl.h"

#include <vector>

class GLFont;

struct GlyphVertex {
    GLfloat x, y, s, t; // window pixels, atlas texture coordinates
    GLfloat r, g, b;
};

class GlyphAtlas {
  public:
    // Draws every printable ASCII glyph (32 to 126) of each font once through the font's own
    // lists into the back buffer, reads them back and keeps them as one alpha texture, each glyph
    // cut to its ink, with the pen's advance read from the raster position. Needs a current GL
    // context and a window of at least 1024 x 64 pixels a font; false (and a line on standard
    // error) when the window is smaller: then texts append nothing. Changes the back buffer.
    bool build(const std::vector<const GLFont*>& fonts);

    // Appends the quads (four vertices each) of text in font number fontIndex with its first
    // pen position at (x, y) window pixels: the very pixels the font's lists draw there.
    void appendText(int fontIndex, const char* text, float x, float y, const GLfloat colour[3],
                    std::vector<GlyphVertex>& quads) const;

    GLuint texture() const { return texture_; }

  private:
    struct Glyph {
        int left = 0, bottom = 0, width = 0, height = 0; // the ink, from the pen, pixels
        float s0 = 0, t0 = 0, s1 = 0, t1 = 0;            // in the atlas
        float advance = 0;
    };
    static constexpr int kFirst = 32, kLast = 126;
    std::vector<std::vector<Glyph>> fonts_; // kLast - kFirst + 1 a font
    GLuint texture_ = 0;
};
