// SPDX-License-Identifier: MIT
// skyBox_test.cpp -- the sky box in pixels, seen from the eye along each axis
#include "tests/support/EglContext.h"
#include "tests/support/pixels.h"
#include "view/skyBox.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSize = 64;

// Face f's image is 2 x 2 texels, quadrant q (0 bottom left, 1 bottom right, 2 top left,
// 3 top right, rows stored bottom first) in a colour of its own.
Rgba quadrantColour(int face, int quadrant) {
    return {30 + 40 * face, 40 + 60 * quadrant, 250 - 30 * face, 255};
}

GLuint makeFaceTexture(int face) {
    GLubyte texels[16];
    for (int q = 0; q < 4; ++q) {
        const Rgba c = quadrantColour(face, q);
        texels[4 * q + 0] = GLubyte(c.r);
        texels[4 * q + 1] = GLubyte(c.g);
        texels[4 * q + 2] = GLubyte(c.b);
        texels[4 * q + 3] = 255;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

void buildTestSky(bool withUpImage = true) {
    GLuint faces[kSkyFaceCount];
    for (int f = 0; f < kSkyFaceCount; ++f)
        faces[f] = makeFaceTexture(f);
    if (!withUpImage)
        faces[kSkyUp] = 0;
    buildSkyBoxFrom(faces);
}

// The game's kind of view from eye along dir, with up as the screen's up.
void lookFrom(const Vector3& eye, const Vector3& dir, const Vector3& up) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, 1, 0.1, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, eye.x + dir.x, eye.y + dir.y, eye.z + dir.z, up.x, up.y, up.z);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Pixels in the four quadrants of the screen, in quadrant order.
constexpr int kProbes[4][2] = {{16, 16}, {48, 16}, {16, 48}, {48, 48}};

struct View {
    Vector3 dir, up;
    SkyFace face;
    const char* what;
};
// Every image appears upright and unmirrored: the side ones with the world's +y up, the up image
// with its top toward -x, the down image with its top toward +z.
constexpr View kViews[] = {
    {{0, 0, 1}, {0, 1, 0}, kSkyFront, "along +z: front"},
    {{0, 0, -1}, {0, 1, 0}, kSkyBack, "along -z: back"},
    {{-1, 0, 0}, {0, 1, 0}, kSkyLeft, "along -x: left"},
    {{1, 0, 0}, {0, 1, 0}, kSkyRight, "along +x: right"},
    {{0, 1, 0}, {-1, 0, 0}, kSkyUp, "along +y: up"},
    {{0, -1, 0}, {0, 0, 1}, kSkyDown, "along -y: down"},
};

} // namespace

TEST(SkyBox, EachAxisShowsItsImageWhereverTheEyeIs) {
    EglContext gl(kSize, kSize);
    ASSERT_TRUE(gl.ok());
    buildTestSky();
    for (const Vector3& eye : {Vector3(0, 0, 0), Vector3(123, -45, 678)})
        for (const View& v : kViews) {
            lookFrom(eye, v.dir, v.up);
            drawSkyBoxAt(eye);
            for (int q = 0; q < 4; ++q) {
                const Rgba got = readPixel(kProbes[q][0], kProbes[q][1]);
                EXPECT_TRUE(nearColour(got, quadrantColour(v.face, q)))
                    << v.what << ", quadrant " << q << ", eye x " << eye.x << ": " << got;
            }
        }
}

TEST(SkyBox, IsTheFullImageWhateverTheStateBefore) {
    EglContext gl(kSize, kSize);
    ASSERT_TRUE(gl.ok());
    buildTestSky();
    lookFrom({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    // Lighting with no light on would darken the faces, a grey colour would dim them and a depth
    // buffer at 0 would hide them.
    glEnable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glColor4f(0.3f, 0.3f, 0.3f, 1);
    glEnable(GL_DEPTH_TEST);
    glClearDepth(0);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawSkyBoxAt({0, 0, 0});
    EXPECT_TRUE(nearColour(readPixel(48, 48), quadrantColour(kSkyFront, 3))) << readPixel(48, 48);
}

TEST(SkyBox, LeavesLightingAndDepthTestOnAndTextureZeroBound) {
    EglContext gl(kSize, kSize);
    ASSERT_TRUE(gl.ok());
    buildTestSky();
    for (bool onBefore : {false, true}) {
        lookFrom({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
        if (onBefore) {
            glEnable(GL_LIGHTING);
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_LIGHTING);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_TEXTURE_2D);
        }
        GLfloat before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        drawSkyBoxAt({1, 2, 3});
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << onBefore;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << onBefore;
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << onBefore;
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(after[i], before[i]) << "model-view element " << i;
    }
}

TEST(SkyBox, AnythingDrawnAfterCoversIt) {
    EglContext gl(kSize, kSize);
    ASSERT_TRUE(gl.ok());
    buildTestSky();
    lookFrom({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    drawSkyBoxAt({0, 0, 0});
    // A green square 150 units away, far beyond the sky's faces (10 to 15 units) but inside the
    // far plane: the sky wrote no depth, so it shows.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor3f(0, 1, 0);
    glBegin(GL_QUADS);
    glVertex3f(-10, -10, -150);
    glVertex3f(10, -10, -150);
    glVertex3f(10, 10, -150);
    glVertex3f(-10, 10, -150);
    glEnd();
    EXPECT_TRUE(nearColour(readPixel(32, 32), {0, 255, 0, 255})) << readPixel(32, 32);
    EXPECT_TRUE(nearColour(readPixel(16, 8), quadrantColour(kSkyBack, 0))) << readPixel(16, 8);
}

TEST(SkyBox, FaceWithoutImageIsPlainWhite) {
    EglContext gl(kSize, kSize);
    ASSERT_TRUE(gl.ok());
    buildTestSky(false);
    lookFrom({0, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    drawSkyBoxAt({0, 0, 0});
    EXPECT_TRUE(nearColour(readPixel(32, 32), {255, 255, 255, 255})) << readPixel(32, 32);
    EXPECT_EQ(gSkyTextures[kSkyUp], 0u);
}
