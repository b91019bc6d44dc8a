// SPDX-License-Identifier: MIT
// GLFont.h -- bitmap text in a system font, one display list per character code
#pragma once

#include "platform/gl.h"

class GLFont final {
  public:
    GLuint listBase; // first of 256 lists; list listBase + n draws the glyph of code n

    // face: a system font name such as "Arial" or "Comic Sans MS Bold"; height: pixels. Needs a
    // current GL context. Building the glyphs is tried three times; when all three fail, every
    // list stays empty, the font draws nothing and one line on standard error names the face.
    GLFont(const char* face, int height);
    virtual ~GLFont(); // deletes the 256 lists

    GLFont(const GLFont&) = delete;
    GLFont& operator=(const GLFont&) = delete;

    // Draws the printf-formatted text, cut to 255 characters, with the first character's origin at
    // raster position (x, y) of the current matrices, in the GL colour current at this call. The
    // list base, current colour and raster position are as before afterwards. A null format draws
    // nothing.
    void print(float x, float y, const char* format, ...) const
        __attribute__((format(printf, 4, 5)));
    // The same at an integer raster position.
    void printInt(int x, int y, const char* format, ...) const
        __attribute__((format(printf, 4, 5)));
    // The text's width in pixels as print draws it (where the raster position ends when it is
    // drawn with colour writes off); the GL state is as before afterwards. A null text is 0 wide.
    int width(const char* text) const;
};
