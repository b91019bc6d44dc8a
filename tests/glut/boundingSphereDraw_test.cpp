// SPDX-License-Identifier: MIT
// boundingSphereDraw_test.cpp -- the sphere's translucent inspection view, in pixels
#include "platform/gl.h"
#include "scene/BoundingSphere.h"
#include "tests/support/GlutWindow.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

TEST(SphereInspectionView, TranslucentOrangeOverBlack) {
    ASSERT_TRUE(useGlutWindow(64, 64));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Vector3 centre(0, 0, 0);
    BoundingSphere sphere(1);
    sphere.centre = &centre;
    sphere.draw();

    // 30 % of (255, 128, 0) over black, front faces only.
    EXPECT_TRUE(nearColour(readPixel(32, 32), {77, 38, 0, 255}, 4)) << readPixel(32, 32);
    EXPECT_TRUE(nearColour(readPixel(2, 2), {0, 0, 0, 255})) << "outside the sphere";
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[3], 0.3f); // the colour is not part of the pushed attributes
}
