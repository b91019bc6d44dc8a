// SPDX-License-Identifier: MIT
// skyBox.cpp -- the sky's six faces in one display list
#include "view/skyBox.h"

#include "assets/textureCache.h"
#include "view/viewGlobals.h"
#include "view/Camera.h"

const char* const kSkyImages[kSkyFaceCount] = {"Images/sky_ft.tga", "Images/sky_bk.tga",
                                               "Images/sky_lf.tga", "Images/sky_rt.tga",
                                               "Images/sky_up.tga", "Images/sky_dn.tga"};

GLuint gSkyTextures[kSkyFaceCount];
GLuint gSkyList;

namespace {

struct Corner {
    float s, t;    // texture coordinate; 0.001 to 0.999 keeps the edge texels off the seams
    float x, y, z; // vertex, world units from the eye
};

struct Face {
    SkyFace texture;
    Corner corners[4]; // in drawing order
};

// The box is twice as wide and deep as it is high: half-height 5, half-width 10.
constexpr Face kFaces[] = {
    {kSkyBack,
     {{0.999f, 0.001f, 10, -5, -10},
      {0.999f, 0.999f, 10, 5, -10},
      {0.001f, 0.999f, -10, 5, -10},
      {0.001f, 0.001f, -10, -5, -10}}},
    {kSkyFront,
     {{0.999f, 0.001f, -10, -5, 10},
      {0.999f, 0.999f, -10, 5, 10},
      {0.001f, 0.999f, 10, 5, 10},
      {0.001f, 0.001f, 10, -5, 10}}},
    {kSkyDown,
     {{0.999f, 0.001f, -10, -5, -10},
      {0.999f, 0.999f, -10, -5, 10},
      {0.001f, 0.999f, 10, -5, 10},
      {0.001f, 0.001f, 10, -5, -10}}},
    {kSkyUp,
     {{0.001f, 0.001f, 10, 5, -10},
      {0.999f, 0.001f, 10, 5, 10},
      {0.999f, 0.999f, -10, 5, 10},
      {0.001f, 0.999f, -10, 5, -10}}},
    {kSkyLeft,
     {{0.999f, 0.999f, -10, 5, -10},
      {0.001f, 0.999f, -10, 5, 10},
      {0.001f, 0.001f, -10, -5, 10},
      {0.999f, 0.001f, -10, -5, -10}}},
    {kSkyRight,
     {{0.001f, 0.001f, 10, -5, -10},
      {0.999f, 0.001f, 10, -5, 10},
      {0.999f, 0.999f, 10, 5, 10},
      {0.001f, 0.999f, 10, 5, -10}}},
};

} // namespace

void buildSkyBoxFrom(const GLuint faces[kSkyFaceCount]) {
    for (int i = 0; i < kSkyFaceCount; ++i) {
        gSkyTextures[i] = faces[i];
        if (textureHasAlpha(faces[i]))
            noteTranslucentSceneTexture(); // blended over the black clear, as it always was
    }
    gSkyList = glGenLists(1);
    glNewList(gSkyList, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    for (const Face& face : kFaces) {
        glBindTexture(GL_TEXTURE_2D, gSkyTextures[face.texture]);
        glBegin(GL_QUADS);
        for (const Corner& c : face.corners) {
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x, c.y, c.z);
        }
        glEnd();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glEndList();
}

void drawSkyBoxAt(const Vector3& eye) {
    glPushMatrix();
    glTranslatef(eye.x, eye.y, eye.z);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    glCallList(gSkyList);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

void buildSkyBox() {
    GLuint faces[kSkyFaceCount];
    for (int face = 0; face < kSkyFaceCount; ++face)
        faces[face] = getTexture(kSkyImages[face]);
    buildSkyBoxFrom(faces);
}

void drawSkyBox() {
    if (gCamera)
        drawSkyBoxAt(gCamera->eye);
}

void drawSkyBoxBehindAt(const Vector3& eye) {
    glPushMatrix();
    glTranslatef(eye.x, eye.y, eye.z);
    glDepthRange(1, 1); // every fragment at the far depth, which the clear left where empty
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    glCallList(gSkyList);
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDepthRange(0, 1);
    glPopMatrix();
}

void drawSkyBoxBehind() {
    if (skyCoversWindow())
        drawSkyBoxBehindAt(gCamera->eye);
}

bool skyCoversWindow() {
    // The box's corners are at most 15 units from the eye, well inside the far plane, and its
    // faces at least 5 units away, well beyond the near one: no view sees past it.
    return gCamera && gSkyList != 0;
}
