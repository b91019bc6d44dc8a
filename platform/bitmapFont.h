// SPDX-License-Identifier: MIT
// bitmapFont.h -- system fonts as GL bitmap glyphs: fontconfig finds the face, FreeType draws it
#pragma once

#include "platform/gl.h"

#include <string>
#include <vector>

// The installed font a face name resolves to. A trailing " Bold" (any case) in the name asks for
// the bold weight of the family named before it: "Comic Sans MS Bold" is "Comic Sans MS", bold.
// Every other name is a family name as it stands, matched by fontconfig with its aliases
// ("Arial" finds Liberation Sans, "Comic Sans MS" finds Comic Neue).
struct FontMatch {
    std::string file;   // path of the font file; empty when nothing matched
    int index = 0;      // face index inside that file
    std::string family; // family of the font found, e.g. "Liberation Sans"
    std::string style;  // its style, e.g. "Bold"
    bool bold = false;  // its weight is bold or heavier
};
FontMatch matchFont(const char* face);

// The Unicode code point of a Windows-1252 character code: 128 to 159 through the code page, the
// rest as Latin-1. 0 for what is no character: the control codes 0 to 31 and 127, and the five
// codes the code page leaves unassigned (129, 141, 143, 144, 157).
unsigned windows1252ToUnicode(unsigned char code);

constexpr int kMaxFontPixelHeight = 512; // a font of 255 glyphs this tall holds 8 MB of bitmaps

// Records the glyph of every character code 0 to 254, read as Windows-1252, into display list
// listBase + code: a 1-bit glBitmap drawn at the current raster position in the raster colour
// that moves the raster position right by the glyph's advance (pixels). A code that is no
// character (see windows1252ToUnicode) gets an empty list: it draws nothing and does not move.
// A character the font has no glyph for draws the font's missing-glyph box. List listBase + 255
// is not touched. pixelHeight is the em height in pixels, 1 to kMaxFontPixelHeight.
// Needs a current GL context and lists listBase to listBase + 254. Returns false and records
// nothing when the face matches no font file, FreeType cannot open it or the height is out of
// range or not available in that font.
bool buildBitmapFont(const char* face, int pixelHeight, GLuint listBase);

struct FontRequest {
    std::string face; // as buildBitmapFont takes it
    int pixelHeight;
};

// Starts matching and rendering these fonts' glyphs (fontconfig's own set-up included: several
// milliseconds) on a worker thread and returns at once, so that buildBitmapFont later only
// records the lists of a font asked for here (same face and height). Optional, once; the first
// matchFont or buildBitmapFont waits for the thread. Call it on the thread that builds fonts.
void prefetchBitmapFonts(const std::vector<FontRequest>& fonts);
