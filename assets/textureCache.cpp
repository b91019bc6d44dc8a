// SPDX-License-Identifier: MIT
// textureCache.cpp -- the texture cache and the TGA loader's messages; the upload is the painter's
#include "assets/textureCache.h"

#include "scene/Painter.h"

#include <cstdio>

TextureCache gTextureCache;

uint32_t getTexture(const char* path) {
    const auto found = gTextureCache.find(path);
    if (found != gTextureCache.end())
        return found->second;
    return loadTgaTexture(path);
}

uint32_t loadTgaTexture(const char* path) {
    if (!gPainter)
        return 0; // nothing draws: no file is read for a texture nobody would see
    TgaImage image;
    const TgaStatus status = readTgaFile(path, image);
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
    return gPainter ? gPainter->createTexture(image) : 0;
}
