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

// Loads the six images of kSkyImages and builds the box from them. Each face's texels are handed
// to GL when a draw of the box first has it in view, or by makeSkyFace, whichever comes first: a
// face the first frame does not see costs the set-up no upload, and no face is ever drawn
// without them.
void buildSkyBox();

// Gives the face (SkyFace) its texels now if they still wait; the GL_TEXTURE_2D binding stays as
// it was. Nothing for a face made already or out of range. The menu's idle passes call it.
void makeSkyFace(int face);

// How many of buildSkyBox's faces still wait for their texels (0 to 6).
int skyFacesWaiting();

// Draws the sky around the chase camera's eye of this frame.
void drawSkyBox();

// Draws the box centred on eye (world coordinates) in the world's axes, in full brightness,
// without depth test or lighting, so everything drawn later covers it. The model-view matrix must
// hold this frame's view. Leaves lighting and depth test on, GL_TEXTURE_2D enabled, texture 0
// bound and the current colour white.
void drawSkyBoxAt(const Vector3& eye);

// The fast path's sky: drawn after the opaque pass at the far depth, with the depth test on, so
// only the pixels nothing opaque covers are textured; the picture is the same as drawing it
// first without depth test. Depth writes stay off while it draws. Leaves depth test, depth
// function (less), depth range (0 to 1), depth writes and lighting as the frame has them, and
// the colour white. Does nothing before the sky is built or without a camera.
void drawSkyBoxBehind();
void drawSkyBoxBehindAt(const Vector3& eye);

// The box is built and a camera places it: drawn, it covers every pixel of the window.
bool skyCoversWindow();
