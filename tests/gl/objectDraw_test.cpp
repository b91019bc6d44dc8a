// SPDX-License-Identifier: MIT
// objectDraw_test.cpp -- world objects and billboards as they appear in pixels
#include "scene/Object2d.h"
#include "scene/Object3d.h"
#include "tests/support/EglContext.h"
#include "tests/support/TestGeometry.h"
#include "tests/support/pixels.h"
#include "view/Frustum.h"

#include <gtest/gtest.h>

namespace {

// An orthographic view of the box [-2, 2]^2 looking down -z from z = 5.
void setOrthoView() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, 0.1, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -5);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace

TEST(WorldObjectDraw, DrawsTintedAndCulledDrawsNothing) {
    EglContext gl(32, 32);
    ASSERT_TRUE(gl.ok());
    TestGeometry geometry;
    geometry.compile();
    Object3d object(&geometry, Vector3(0, 0, 0));
    object.colour = {0, 1, 0};

    setOrthoView();
    gFrustum.extract();
    object.cull(gFrustum);
    EXPECT_FALSE(object.culled);
    object.draw();
    EXPECT_TRUE(nearColour(readPixel(16, 16), {0, 255, 0, 255})) << readPixel(16, 16);

    setOrthoView();
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    object.position = Vector3(50, 0, 0); // far outside the right plane
    gFrustum.extract();
    object.cull(gFrustum);
    EXPECT_TRUE(object.culled);
    object.draw();
    for (int x : {0, 16, 31})
        EXPECT_TRUE(nearColour(readPixel(x, 16), {0, 0, 0, 255})) << readPixel(x, 16);
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_FLOAT_EQ(current[0], 0.25f); // the culled object set no colour
    EXPECT_FLOAT_EQ(current[2], 0.75f);
}

TEST(WorldObjectDraw, OrientationTurnsTheGeometry) {
    EglContext gl(32, 32);
    ASSERT_TRUE(gl.ok());
    TestGeometry geometry; // a square facing +z
    geometry.compile();
    Object3d object(&geometry, Vector3(0, 0, 0));
    object.orientation.fromAxisAngle(Vector3(0, 1, 0), 1.5707964f); // edge-on to the view
    setOrthoView();
    glEnable(GL_CULL_FACE);
    object.draw();
    glDisable(GL_CULL_FACE);
    EXPECT_TRUE(nearColour(readPixel(8, 16), {0, 0, 0, 255})) << readPixel(8, 16);
}

TEST(Billboard, FacesTheEye) {
    EglContext gl(32, 32);
    ASSERT_TRUE(gl.ok());
    // The square is drawn only when its front faces the viewer along +z after the turns, so
    // culling back faces shows whether it faced the eye.
    struct Case {
        Vector3 eye;
        bool seenFromFront; // from the test's fixed view along -z
        const char* what;
    } cases[] = {
        {{0, 0, 10}, true, "eye on +z: no turn needed"},
        {{0, 0, -10}, true, "eye on -z: left unturned, still facing +z, away from that eye"},
        {{-10, 0, -10}, false, "eye behind on the left: turned away from the +z view"},
        {{10, 0, 0.001f}, false, "eye level on +x: turned edge-on"},
        {{0, 10, 0}, true, "eye straight above: no turn at all"},
    };
    for (const Case& c : cases) {
        setOrthoView();
        glEnable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        Object2d board(0, Vector3(0, 0, 0), 1);
        board.drawFacing(c.eye);
        glDisable(GL_CULL_FACE);
        const bool drawn = nearColour(readPixel(16, 16), {255, 255, 255, 255}, 8);
        EXPECT_EQ(drawn, c.seenFromFront) << c.what << " " << readPixel(16, 16);
    }
}

TEST(Billboard, TiltsTowardAnEyeAboveOrBelow) {
    EglContext gl(32, 32);
    ASSERT_TRUE(gl.ok());
    // Eye 45 degrees up (or down) on +z: the square tilts by 45 degrees, so seen along -z its
    // height shrinks to cos 45 = 0.707 of its half size; world y 0.5 is covered, 0.85 is not.
    for (float eyeY : {10.0f, -10.0f}) {
        setOrthoView();
        glDisable(GL_LIGHTING);
        Object2d board(0, Vector3(0, 0, 0), 1);
        board.drawFacing(Vector3(0, eyeY, 10));
        const int up = eyeY > 0 ? 1 : -1;
        EXPECT_TRUE(nearColour(readPixel(16, 16 + up * 4), {255, 255, 255, 255}, 8)) << eyeY;
        EXPECT_TRUE(nearColour(readPixel(16, 16 + up * 7), {0, 0, 0, 255})) << eyeY;
        EXPECT_TRUE(nearColour(readPixel(16 + 7, 16), {255, 255, 255, 255}, 8))
            << "width unchanged";
    }
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}
