// SPDX-License-Identifier: MIT
// textureUpload.cpp -- a decoded TGA image into a GL texture
#include "view/GlPainter.h"

#include "assets/tgaImage.h"
#include "platform/gl.h"

namespace {

bool complete(const TgaImage& image) {
    return (image.depth == 24 || image.depth == 32) && image.width > 0 && image.height > 0 &&
           image.pixels.size() ==
               size_t(image.depth / 8) * size_t(image.width) * size_t(image.height);
}

} // namespace

uint32_t GlPainter::createTexture(const TgaImage& image) {
    if (!complete(image))
        return 0; // GL would read past the buffer
    const uint32_t name = reserveTexture();
    if (name != 0)
        fillTexture(name, image);
    return name;
}

uint32_t GlPainter::reserveTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

bool GlPainter::fillTexture(uint32_t name, const TgaImage& image) {
    if (!complete(image))
        return false;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows of a 24-bit image are width x 3 bytes, often not a multiple of GL's default four.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = image.depth == 32 ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), image.width, image.height, 0, format,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return true;
}
