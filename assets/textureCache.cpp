// SPDX-License-Identifier: MIT
// textureCache.cpp -- the texture cache and the TGA loader's messages; the upload is the painter's
#include "assets/textureCache.h"

#include "assets/texturePrefetch.h"
#include "scene/Painter.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {
std::set<uint32_t> texturesWithAlpha; // names whose images have alpha below 255 somewhere
bool translucentSceneTexture = false;

bool hasAlpha(const TgaImage& image) {
    if (image.depth != 32)
        return false;
    for (size_t at = 3; at < image.pixels.size(); at += 4)
        if (image.pixels[at] != 255)
            return true;
    return false;
}
} // namespace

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
    TgaStatus status = TgaStatus::CannotOpen;
    if (!takePrefetchedTga(path, image, status)) // read ahead at set-up, or read now
        status = readTgaFile(path, image);
    if (status != TgaStatus::Decoded) {
        const std::string message = tgaFailureMessage(status, path, image);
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
    const uint32_t name = gPainter ? gPainter->createTexture(image) : 0;
    if (name != 0 && hasAlpha(image))
        texturesWithAlpha.insert(name);
    else if (name != 0)
        texturesWithAlpha.erase(name); // a name GL gives again after a deletion
    return name;
}

bool textureHasAlpha(uint32_t name) {
    return texturesWithAlpha.count(name) > 0;
}

void noteTranslucentSceneTexture() {
    translucentSceneTexture = true;
}

bool translucentSceneTextureNoted() {
    return translucentSceneTexture;
}
