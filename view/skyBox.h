// SPDX-License-Identifier: MIT
// skyBox.h -- the textured box drawn around the eye behind everything else
#pragma once

#include "platform/gl.h"
#include "scene/Vector3.h"

// Faces of the box, the order of gSkyTextures and kSkyImages.
enum SkyFace { kSkyFront, kSkyBack, kSkyLeft, kSkyRight, kSkyUp, kSkyDown, kSkyFaceCount };

// Image paths of the faces, in SkyFace order.
extern const char* const kSkyImages[kSkyFaceCount];

extern GLuint gSkyTextures[kSkyFaceCount]; // texture names in SkyFace order; set once by the build
extern GLuint gSkyList;                    // display list of the whole box; set once by the build

// Keeps the six textures (SkyFace order; 0 draws a face plain white) in gSkyTextures and records
// the box -- 20 wide and deep, 10 high, centred on the origin -- into gSkyList. Needs a current
// GL context. Run once.
void buildSkyBoxFrom(const GLuint faces[kSkyFaceCount]);

// Loads the six images of kSkyImages and builds the box from them.
void buildSkyBox();

// Draws the sky around the chase camera's eye of this frame.
void drawSkyBox();

// Draws the box centred on eye (world coordinates) in the world's axes, in full brightness,
// without depth test or lighting, so everything drawn later covers it. The model-view matrix must
// hold this frame's view. Leaves lighting and depth test on, GL_TEXTURE_2D enabled, texture 0
// bound and the current colour white.
void drawSkyBoxAt(const Vector3& eye);
