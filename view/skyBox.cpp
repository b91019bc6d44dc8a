// SPDX-License-Identifier: MIT
// skyBox.cpp -- the sky's six faces in one display list
#include "view/skyBox.h"

#include "assets/textureCache.h"
#include "view/viewGlobals.h"
#include "view/Camera.h"

#include <cmath>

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

int facesWaiting = 0; // faces of gSkyTextures whose texels wait (buildSkyBox's getTextureLater)

// Counted again after each making: getTexture on a face's path makes it too.
void countFacesWaiting() {
    facesWaiting = 0;
    for (GLuint name : gSkyTextures)
        facesWaiting += textureWaiting(name) ? 1 : 0;
}

// The corner in clip coordinates under the matrix m (column-major, as GL keeps it).
void toClip(const float m[16], const Corner& c, float out[4]) {
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * c.x + m[4 + row] * c.y + m[8 + row] * c.z + m[12 + row];
}

// All four corners beyond one of the six clip planes, by a margin: GL then draws nothing of the
// face. Anything nearer the frustum counts as seen.
bool faceOutside(const float m[16], const Face& face) {
    float clip[4][4];
    for (int i = 0; i < 4; ++i)
        toClip(m, face.corners[i], clip[i]);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            bool allOut = true;
            for (int i = 0; i < 4 && allOut; ++i) {
                const float w = clip[i][3];
                allOut = side * clip[i][axis] - w > 1e-3f * std::fabs(w) + 1e-6f;
            }
            if (allOut)
                return true;
        }
    return false;
}

// The projection times the model-view, as GL transforms the box's corners now.
void currentClipMatrix(float m[16]) {
    float projection[16], modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + row] * modelView[column * 4 + k];
            m[column * 4 + row] = sum;
        }
}

// Every face this draw can show gets its texels first, so none is ever drawn without them.
void makeFacesInView() {
    if (facesWaiting == 0)
        return; // the usual case: one comparison a frame
    float m[16];
    currentClipMatrix(m);
    for (const Face& face : kFaces)
        if (textureWaiting(gSkyTextures[face.texture]) && !faceOutside(m, face))
            makeSkyFace(face.texture);
    countFacesWaiting();
}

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
    countFacesWaiting();
}

void drawSkyBoxAt(const Vector3& eye) {
    glPushMatrix();
    glTranslatef(eye.x, eye.y, eye.z);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    makeFacesInView();
    glCallList(gSkyList);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

void buildSkyBox() {
    GLuint faces[kSkyFaceCount];
    for (int face = 0; face < kSkyFaceCount; ++face)
        faces[face] = getTextureLater(kSkyImages[face]);
    buildSkyBoxFrom(faces);
}

void makeSkyFace(int face) {
    if (face < 0 || face >= kSkyFaceCount || !textureWaiting(gSkyTextures[face]))
        return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    makeTextureNow(gSkyTextures[face]);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    countFacesWaiting();
}

int skyFacesWaiting() {
    return facesWaiting;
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
    makeFacesInView();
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
