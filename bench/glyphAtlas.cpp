// SPDX-License-Identifier: MIT
// glyphAtlas.cpp -- glyphs read back from the font's lists once, text as one quad a glyph
#include "bench/glyphAtlas.h"

#include "shell/globals.h"
#include "view/GLFont.h"
#include "view/windowOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kCell = 64;             // pixels a glyph's cell, each way
// Ink must stay within 16 pixels left of the pen and 20 below it, and within the 48 columns and 44
// rows from the pen on; anything beyond lands in a neighbouring cell and is measured as that
// glyph's ink.
constexpr int kPenX = 16, kPenY = 20; // the pen inside its cell: room for bearings, descenders
constexpr int kColumns = 16;          // cells a row
// 16 a row: five full rows and 15 cells of a sixth. A range of more than 96 codes would run into
// the next font's rows.
constexpr int kRowsAFont = 6;         // 95 glyphs
constexpr int kAtlasWidth = kColumns * kCell;

// Each glyph of fonts drawn at its cell's pen, white on black; the advances they moved the pen by.
std::vector<std::vector<float>> drawCells(const std::vector<const GLFont*>& fonts, int first,
                                          int last) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_LIST_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    beginWindowOverlay();
    glLoadIdentity();
    // glRasterPos latches the current colour for the bitmaps that follow, so white has to be set
    // before the loop.
    glColor3f(1, 1, 1);
    std::vector<std::vector<float>> advances;
    for (size_t f = 0; f < fonts.size(); ++f) {
        advances.emplace_back();
        for (int code = first; code <= last; ++code) {
            // With first = 32, code 65 is cell 33: column 1, row 2, pen at (80, 148); in the
            // second font it is row 8, pen at (80, 532).
            const int cell = code - first, row = int(f) * kRowsAFont + cell / kColumns;
            const int penX = (cell % kColumns) * kCell + kPenX, penY = row * kCell + kPenY;
            glRasterPos2i(penX, penY);
            glCallList(fonts[f]->listBase + GLuint(code));
            GLfloat raster[4];
            glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
            // Drawing a bitmap glyph moves the raster position, so its shift from penX is the
            // advance, fractions included.
            advances.back().push_back(raster[0] - float(penX));
        }
    }
    endWindowOverlay();
    glPopAttrib();
    return advances;
}

} // namespace

bool GlyphAtlas::build(const std::vector<const GLFont*>& fonts) {
    const int height = int(fonts.size()) * kRowsAFont * kCell;
    // Pixels outside the window cannot be read back reliably, so the whole atlas must fit: 1024 x
    // 384 for one font, 768 high for two.
    if (gScreenWidth < kAtlasWidth || gScreenHeight < height) {
        std::fprintf(stderr, "The glyph atlas needs a window of %d x %d pixels: no texts\n",
                     kAtlasWidth, height);
        return false;
    }
    const auto advances = drawCells(fonts, kFirst, kLast);
    std::vector<GLubyte> pixels(size_t(kAtlasWidth) * size_t(height));
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // White on black makes one channel enough; row 0 is the bottom row, as in the cells' layout.
    glReadPixels(0, 0, kAtlasWidth, height, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    for (GLubyte& p : pixels)
        p = p > 127 ? 255 : 0; // a bitmap's bit: set or not
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, kAtlasWidth, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopClientAttrib();

    fonts_.assign(fonts.size(), std::vector<Glyph>(size_t(kLast - kFirst + 1)));
    for (size_t f = 0; f < fonts.size(); ++f)
        for (int cell = 0; cell <= kLast - kFirst; ++cell) {
            const int x0 = (cell % kColumns) * kCell;
            const int y0 = (int(f) * kRowsAFont + cell / kColumns) * kCell;
            // The box starts inside out, so the first inked pixel sets all four sides and right
            // stays -1 if there is none.
            int left = kCell, right = -1, bottom = kCell, top = -1;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                    if (pixels[size_t(y0 + y) * kAtlasWidth + size_t(x0 + x)]) {
                        left = std::min(left, x), right = std::max(right, x);
                        bottom = std::min(bottom, y), top = std::max(top, y);
                    }
            Glyph& g = fonts_[f][size_t(cell)];
            // Stored before the ink test, since a space has to move the pen too.
            g.advance = advances[f][size_t(cell)];
            if (right < 0)
                continue; // no ink: a space
            // Ink in columns 17 to 24 and rows 20 to 29 gives left 1, bottom 0, width 8, height
            // 10.
            g.left = left - kPenX, g.bottom = bottom - kPenY;
            g.width = right - left + 1, g.height = top - bottom + 1;
            g.s0 = float(x0 + left) / kAtlasWidth, g.s1 = float(x0 + right + 1) / kAtlasWidth;
            g.t0 = float(y0 + bottom) / float(height), g.t1 = float(y0 + top + 1) / float(height);
        }
    return true;
}

// Appends four vertices for each inked glyph and leaves earlier ones in place, so several texts
// can share one array; y is the baseline. Before a successful build there are no fonts and nothing
// is added.
void GlyphAtlas::appendText(int fontIndex, const char* text, float x, float y,
                            const GLfloat colour[3], std::vector<GlyphVertex>& quads) const {
    if (fontIndex < 0 || size_t(fontIndex) >= fonts_.size())
        return;
    const std::vector<Glyph>& glyphs = fonts_[size_t(fontIndex)];
    const float penY = std::floor(y);
    for (const char* c = text; *c; ++c) {
        const int code = static_cast<unsigned char>(*c);
        if (code < kFirst || code > kLast)
            continue; // the HUD's texts are plain ASCII
        const Glyph& g = glyphs[size_t(code - kFirst)];
        if (g.width > 0) {
            // Only the drawn position is floored, while x keeps its fraction: from 10.6 with an
            // advance of 7.5, glyphs land at 10 and 18, and rounding does not pile up.
            const float l = std::floor(x) + float(g.left), b = penY + float(g.bottom);
            const float r = l + float(g.width), t = b + float(g.height);
            const auto corner = [&](float px, float py, float s, float tc) {
                quads.push_back({px, py, s, tc, colour[0], colour[1], colour[2]});
            };
            corner(l, b, g.s0, g.t0);
            corner(r, b, g.s1, g.t0);
            corner(r, t, g.s1, g.t1);
            corner(l, t, g.s0, g.t1);
        }
        x += g.advance;
    }
}
