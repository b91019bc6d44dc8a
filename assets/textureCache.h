// SPDX-License-Identifier: MIT
// textureCache.h -- GL textures by image path: each TGA file read once per distinct path. The
// textures are made by the drawing side (scene/Painter.h); without one every name is 0.
#pragma once

#include "assets/tgaImage.h"

#include <cstdint>
#include <map>
#include <string>

// Image path exactly as the caller passed it (byte for byte, case-sensitive, no normalising of
// separators or "./") to the GL texture name made from it; a stored name is never 0.
using TextureCache = std::map<std::string, uint32_t>;

// The program's one texture cache: empty before main runs, only grown by successful loads, never
// emptied; its textures live until the process ends.
extern TextureCache gTextureCache;

// The GL texture name for the TGA image at path (NUL-terminated), 0 when it cannot be loaded. A
// path loaded before gives its name again without touching the file or printing anything. Needs a
// current GL context.
uint32_t getTexture(const char* path);

// The name getTexture would give for path, with the file read, decoded, checked and reported now
// (the same messages, the same record in gTextureCache and of its alpha), but the texels handed
// to GL only when first needed: by getTexture on the same path, or by makeTextureNow. A picture
// the first frame does not show so costs the set-up no upload. 0 on failure, as getTexture.
uint32_t getTextureLater(const char* path);

// Gives a name from getTextureLater its texels now, if it still waits for them (left bound to
// GL_TEXTURE_2D then, as createTexture leaves it); nothing for any other name. Needs the GL
// context the name was made in.
void makeTextureNow(uint32_t name);

// True while a name from getTextureLater has no texels yet.
bool textureWaiting(uint32_t name);

// Drops the waiting images without making them: with gTextureCache.clear(), when the names
// belonged to a GL context that is gone.
void forgetWaitingTextures();

// Reads the image at path, makes its texture, records it in gTextureCache and returns its name
// (left bound to GL_TEXTURE_2D), writing "Texture file ... loaded succesfully" to standard error.
// 0 on failure, with the loader's message on standard error for a missing file or a bad header
// and none for the other failures; nothing is recorded then. Called by getTexture on a miss.
uint32_t loadTgaTexture(const char* path);

// Through gPainter (0 without one): a new 2D texture holding image (linear filtering, no mipmaps,
// RGB for depth 24 and RGBA for 32), left bound to GL_TEXTURE_2D. The file's first row becomes
// texture row t = 0. Rows are taken tightly packed whatever their width; the unpack alignment is
// restored afterwards. 0, and no texture, when image's pixels do not match its size.
uint32_t createTexture(const TgaImage& image);

// True when the texture (a name createTexture gave) has a texel with alpha below 255.
bool textureHasAlpha(uint32_t name);

// A model or sky texture has texels with alpha below 255: such a texture blends with what lies
// behind it, as everything did before the fast path left blending off outside the translucent
// pass, so from then on every frame takes the straightforward path (view/drawMode.h), whose
// picture that is. Called by the models and the sky box as they take their textures.
void noteTranslucentSceneTexture();
bool translucentSceneTextureNoted();
