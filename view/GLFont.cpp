// SPDX-License-Identifier: MIT
// GLFont.cpp -- glyph lists built by the platform's font service, text drawn through them
#include "view/GLFont.h"

#include "platform/bitmapFont.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kListCount = 256;
constexpr int kBuildAttempts = 3;
constexpr size_t kTextBuffer = 256; // bytes: at most 255 characters are drawn

// Formats into a 256-byte buffer, cutting what does not fit, and calls the list of each byte
// from the raster position positionRaster sets; the raster position, colour and list base come
// back afterwards. Nothing is drawn for a null format or one that fails.
template <typename PositionRaster>
void drawFormatted(GLuint listBase, PositionRaster positionRaster, const char* format,
                   va_list arguments) __attribute__((format(printf, 3, 0)));
template <typename PositionRaster>
void drawFormatted(GLuint listBase, PositionRaster positionRaster, const char* format,
                   va_list arguments) {
    char text[kTextBuffer];
    if (!format || std::vsnprintf(text, sizeof text, format, arguments) < 0)
        return;
    glPushAttrib(GL_LIST_BIT | GL_CURRENT_BIT);
    glListBase(listBase);
    positionRaster();
    glCallLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
}

} // namespace

GLFont::GLFont(const char* face, int height) : listBase(glGenLists(kListCount)) {
    for (int attempt = 0; attempt < kBuildAttempts; ++attempt)
        if (buildBitmapFont(face, height, listBase))
            return;
    std::fprintf(stderr, "Font \"%s\" at %d pixels cannot be built: its text is not drawn\n",
                 face ? face : "", height);
}

GLFont::~GLFont() {
    glDeleteLists(listBase, kListCount);
}

void GLFont::print(float x, float y, const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    drawFormatted(
        listBase, [x, y] { glRasterPos2f(x, y); }, format, arguments);
    va_end(arguments);
}

int GLFont::width(const char* text) const {
    if (!text)
        return 0;
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LIST_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glRasterPos2i(0, 0);
    glListBase(listBase);
    glCallLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    GLfloat end[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, end);
    glPopAttrib();
    return int(end[0] + 0.5f);
}

void GLFont::printInt(int x, int y, const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    drawFormatted(
        listBase, [x, y] { glRasterPos2i(x, y); }, format, arguments);
    va_end(arguments);
}
