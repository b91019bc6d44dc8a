// SPDX-License-Identifier: MIT
// glSetup_test.cpp -- the fixed GL state as set at start-up
#include "shell/glSetup.h"
#include "tests/support/EglContext.h"

#include <gtest/gtest.h>

// Calls setFixedGlState in a fresh context and reads the result back through GL queries alone, so
// it checks what the driver holds. The seven capabilities must be on, light 0 must have its
// position and colours, and blending, colour material and shading must have their modes.
TEST(FixedGlState, LightsColourMaterialTexturingAndBlending) {
    EglContext gl;
    ASSERT_TRUE(gl.ok());
    setFixedGlState();
    for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_COLOR_MATERIAL,
                       GL_TEXTURE_2D, GL_BLEND})
        EXPECT_TRUE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;

    // GL returns a light's position in eye coordinates, already transformed by the model-view
    // matrix current when it was set.
    GLfloat position[4], ambient[4], diffuse[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(position[1], 10);
    EXPECT_FLOAT_EQ(position[3], 1); // positional
    EXPECT_FLOAT_EQ(ambient[0], 0.7f);
    EXPECT_FLOAT_EQ(diffuse[2], 0.5f);

    GLint value = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST_RGB, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &value);
    EXPECT_EQ(value, GL_AMBIENT_AND_DIFFUSE);
    glGetIntegerv(GL_SHADE_MODEL, &value);
    EXPECT_EQ(value, GL_SMOOTH);
}
