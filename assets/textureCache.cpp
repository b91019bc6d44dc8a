// SPDX-License-Identifier: MIT
// textureCache.cpp -- the texture cache, the TGA loader's messages and the texture upload
#include "assets/textureCache.h"

#include "assets/texturePrefetch.h"

#include "platform/gl.h"

#include <cstdio>

TextureCache gTextureCache;

uint32_t getTexture(const char* path) {
    const auto found = gTextureCache.find(path);
    if (found != gTextureCache.end())
        return found->second;
    return loadTgaTexture(path);
}

uint32_t loadTgaTexture(const char* path) {
    TgaImage image;
    TgaStatus status = TgaStatus::CannotOpen;
    if (!takePrefetchedTga(path, image, status)) // read ahead at set-up, or read now
        status = readTgaFile(path, image);
    if (status != TgaStatus::Decoded) {
        const std::string message = tgaFailureMessage(status, path);
        if (!message.empty())
            std::fprintf(stderr, "%s\n", message.c_str());
        return 0;
    }
    const uint32_t name = createTexture(image);
    if (name == 0)
        return 0;
    gTextureCache.emplace(path, name);
    std::fprintf(stderr, "Texture file %s loaded succesfully\n", path);
    return name;
}

uint32_t createTexture(const TgaImage& image) {
    const bool complete =
        (image.depth == 24 || image.depth == 32) && image.width > 0 && image.height > 0 &&
        image.pixels.size() == size_t(image.depth / 8) * size_t(image.width) * size_t(image.height);
    if (!complete)
        return 0; // GL would read past the buffer
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0)
        return 0;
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
    return name;
}
