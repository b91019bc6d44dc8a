// SPDX-License-Identifier: MIT
// textureCache.cpp -- the texture cache and the TGA loader's messages; the upload is the painter's
#include "assets/textureCache.h"

#include "assets/texturePrefetch.h"
#include "scene/Painter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {
std::set<uint32_t> texturesWithAlpha; // names whose images have alpha below 255 somewhere
bool translucentSceneTexture = false;
std::map<uint32_t, TgaImage> waitingImages; // getTextureLater's names whose texels wait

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

namespace {

// The image at path, read ahead at set-up or read now; false, with the loader's message on
// standard error, when it cannot be had.
bool readImage(const char* path, TgaImage& image) {
    TgaStatus status = TgaStatus::CannotOpen;
    if (!takePrefetchedTga(path, image, status))
        status = readTgaFile(path, image);
    if (status == TgaStatus::Decoded)
        return true;
    const std::string message = tgaFailureMessage(status, path, image);
    if (!message.empty())
        std::fprintf(stderr, "%s\n", message.c_str());
    return false;
}

// The texels a createTexture would have checked: a name is only reserved for an image GL takes.
bool completeImage(const TgaImage& image) {
    return (image.depth == 24 || image.depth == 32) && image.width > 0 && image.height > 0 &&
           image.pixels.size() ==
               size_t(image.depth / 8) * size_t(image.width) * size_t(image.height);
}

uint32_t recordLoaded(const char* path, uint32_t name) {
    gTextureCache.emplace(path, name);
    std::fprintf(stderr, "Texture file %s loaded succesfully\n", path);
    return name;
}

void noteAlpha(uint32_t name, const TgaImage& image) {
    if (hasAlpha(image))
        texturesWithAlpha.insert(name);
    else
        texturesWithAlpha.erase(name); // a name GL gives again after a deletion
}

} // namespace

uint32_t getTexture(const char* path) {
    const auto found = gTextureCache.find(path);
    if (found == gTextureCache.end())
        return loadTgaTexture(path);
    makeTextureNow(found->second); // its first user since getTextureLater
    return found->second;
}

uint32_t loadTgaTexture(const char* path) {
    if (!gPainter)
        return 0; // nothing draws: no file is read for a texture nobody would see
    TgaImage image;
    if (!readImage(path, image))
        return 0;
    const uint32_t name = createTexture(image);
    return name == 0 ? 0 : recordLoaded(path, name);
}

uint32_t getTextureLater(const char* path) {
    const auto found = gTextureCache.find(path);
    if (found != gTextureCache.end())
        return found->second;
    if (!gPainter)
        return 0;
    TgaImage image;
    if (!readImage(path, image) || !completeImage(image))
        return 0;
    const uint32_t name = gPainter->reserveTexture();
    if (name == 0)
        return 0;
    noteAlpha(name, image);
    waitingImages[name] = std::move(image);
    return recordLoaded(path, name);
}

void makeTextureNow(uint32_t name) {
    const auto found = waitingImages.find(name);
    if (found == waitingImages.end())
        return;
    const TgaImage image = std::move(found->second);
    waitingImages.erase(found); // made once, whatever GL says
    if (gPainter)
        gPainter->fillTexture(name, image);
}

bool textureWaiting(uint32_t name) {
    return waitingImages.count(name) > 0;
}

void forgetWaitingTextures() {
    waitingImages.clear();
}

uint32_t createTexture(const TgaImage& image) {
    const uint32_t name = gPainter ? gPainter->createTexture(image) : 0;
    if (name != 0)
        noteAlpha(name, image);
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
