// SPDX-License-Identifier: MIT
// shieldEffect_test.cpp -- the shield's impact effect as drawn: its timeline, its pixels, the
// ripple's spread, and a screenshot of the ripple kept in the build's test artifacts
#include "flight/PlayerShield.h"
#include "view/Shader.h"
#include "view/cgSetup.h"
#include "platform/gl.h"
#include "tests/support/GlutWindow.h"
#include "tests/support/paths.h"
#include "tests/support/pixels.h"
#include "tests/support/translucentPass.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kSize = 96; // window pixels, square

// Light blue over black: blue leads, green follows at about half, red stays low.
bool isLightBlue(const Rgba& c) {
    return c.b >= 12 && c.b >= c.g && c.g >= c.r && c.g * 4 >= c.b && c.r * 2 <= c.b;
}
bool isBlack(const Rgba& c) {
    return c.r <= 2 && c.g <= 2 && c.b <= 2;
}
int brightness(const Rgba& c) {
    return c.r + c.g + c.b;
}

float uniformValue(const Shader& shader, const char* name) {
    float value[4] = {};
    const GLuint id = cgGLGetProgramID(shader.program);
    glGetUniformfv(id, glGetUniformLocation(id, name), value);
    return value[0];
}

// The samples the effect wrote, whatever their alpha (an occlusion query around the draw).
GLuint samplesDrawn(PlayerShield& shield, float now) {
    GLuint query = 0, samples = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    shield.drawEffect(now);
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    return samples;
}

class ShieldEffect : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(useGlutWindow(kSize, kSize));
        ASSERT_TRUE(initCg());
    }
    void TearDown() override { shutdownCg(); }

    // A shield of the crafts' radius at the origin, with the game's program.
    std::unique_ptr<PlayerShield> makeShield() {
        auto shield = std::make_unique<PlayerShield>(&centre, 0.6f, gamePath("shield.cg"));
        EXPECT_TRUE(shield->shader->valid);
        return shield;
    }

    Vector3 centre{0, 0, 0};
};

TEST_F(ShieldEffect, PhaseTimeline) {
    // Each row: the hits (clock, impact point) and the clock drawn at; the expected phase, or
    // none when nothing may be drawn. Drawing nothing leaves the phase uniform as it was. Whether
    // the sphere was drawn is counted in samples: near phase 9 it has all but faded out.
    struct Hit {
        float time;
        Vector3 point;
    };
    const float kNothing = -1;
    struct Case {
        std::vector<Hit> hits;
        float now;
        float phase;
        const char* what;
    } cases[] = {
        {{}, 0.0f, kNothing, "never hit, at clock 0"},
        {{}, 3.0f, kNothing, "never hit, later"},
        {{{5.0f, {0, 0, 0.6f}}}, 5.0f, 1, "at the impact"},
        {{{5.0f, {0, 0, 0.6f}}}, 5.5f, 5, "half a second on"},
        {{{5.0f, {0, 0, 0.6f}}}, 6.0f, 9, "one second on: still drawn"},
        {{{5.0f, {0, 0, 0.6f}}}, 6.01f, kNothing, "just over a second on"},
        {{{5.0f, {0, 0, 0.6f}}, {5.5f, {0.6f, 0, 0}}}, 6.4f, 8.2f, "a second hit restarts"},
        {{{0.0004f, {0, 0, 0.6f}}}, 0.0004f, kNothing, "a hit below 0.0005 s counts as none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shield = makeShield();
        ASSERT_TRUE(shield->shader->valid);
        for (const Hit& h : c.hits) {
            shield->hitVec = h.point;
            shield->hitTime = h.time;
        }
        setTranslucentPassState(kSize, kSize, 2);
        // The shields share the program compiled from the file: its phase is the last drawn.
        const float phaseBefore = uniformValue(*shield->shader, "phase");
        const GLuint samples = samplesDrawn(*shield, c.now);
        if (c.phase == kNothing) {
            EXPECT_EQ(samples, 0u);
            EXPECT_EQ(uniformValue(*shield->shader, "phase"), phaseBefore) << "nothing set";
        } else {
            EXPECT_GT(samples, 2000u); // the sphere covers about 3800 of the 9216 pixels
            EXPECT_NEAR(uniformValue(*shield->shader, "phase"), c.phase, 1e-4);
            float hit[4] = {};
            const GLuint id = cgGLGetProgramID(shield->shader->program);
            glGetUniformfv(id, glGetUniformLocation(id, "hitVec"), hit);
            const Vector3 last = c.hits.back().point;
            EXPECT_EQ(Vector3(hit[0], hit[1], hit[2]), last) << "centred on the last impact";
            EXPECT_EQ(hit[3], 1.0f);
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(ShieldEffect, BlendsLightBlueOverBlackForOneSecond) {
    const float t = 12.25f;
    struct Case {
        bool hit;
        float now;
        bool drawn;
        const char* what;
    } cases[] = {
        {false, 12.5f, false, "before any hit"},
        {true, t, true, "at the hit"},
        {true, t + 0.5f, true, "half a second later"},
        {true, t + 1.01f, false, "over a second later"},
    };
    auto shield = makeShield();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.hit) {
            shield->hitVec = Vector3(0, 0.3f, 0.5f); // toward the viewer, a little up
            shield->hitTime = t;
        }
        setTranslucentPassState(kSize, kSize, 2);
        shield->drawEffect(c.now);
        // Across the sphere's face (its image is about 60 pixels wide) and outside it.
        for (int x : {kSize / 2 - 20, kSize / 2, kSize / 2 + 20}) {
            const Rgba p = readPixel(x, kSize / 2);
            if (c.drawn)
                EXPECT_TRUE(isLightBlue(p)) << "x " << x << ": " << p;
            else
                EXPECT_TRUE(isBlack(p)) << "x " << x << ": " << p;
        }
        EXPECT_TRUE(isBlack(readPixel(2, 2))) << readPixel(2, 2) << " outside the sphere";
    }
    // The effect leaves GL as it found it: fixed-function vertex processing, the same matrix.
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

// The brightest pixel's distance from the middle along the image's x axis, for a hit straight
// toward the viewer: the ring shows as a circle around the middle.
int ringRadius(PlayerShield& shield, float now) {
    setTranslucentPassState(kSize, kSize, 2);
    shield.drawEffect(now);
    int best = 0, bestBrightness = -1;
    for (int r = 0; r < kSize / 2; ++r) {
        const int b = brightness(readPixel(kSize / 2 + r, kSize / 2));
        if (b > bestBrightness) {
            bestBrightness = b;
            best = r;
        }
    }
    return best;
}

TEST_F(ShieldEffect, RingSpreadsFromTheImpact) {
    auto shield = makeShield();
    shield->hitVec = Vector3(0, 0, 0.6f); // the point of the sphere nearest the viewer
    shield->hitTime = 3;
    const int atImpact = ringRadius(*shield, 3.0f);
    const int early = ringRadius(*shield, 3.1f);
    const int later = ringRadius(*shield, 3.25f);
    EXPECT_LE(atImpact, 2) << "the light starts at the impact point";
    EXPECT_GT(early, atImpact + 3);
    EXPECT_GT(later, early + 3);
}

TEST_F(ShieldEffect, ImpactSideOutshinesTheFarSide) {
    auto shield = makeShield();
    shield->hitVec = Vector3(0.6f, 0, 0); // from the right
    shield->hitTime = 3;
    setTranslucentPassState(kSize, kSize, 2);
    shield->drawEffect(3.0f);
    const Rgba right = readPixel(kSize / 2 + 32, kSize / 2);
    const Rgba left = readPixel(kSize / 2 - 32, kSize / 2);
    EXPECT_GT(brightness(right), 2 * brightness(left)) << right << " vs " << left;
    EXPECT_TRUE(isLightBlue(left)) << left << ": the far side glows faintly";
}

// Writes the window's colour buffer as a PNG (through a PPM and ImageMagick's convert).
bool saveScreenshot(const std::string& path, int width, int height) {
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    const std::string ppm = path + ".ppm";
    std::FILE* out = std::fopen(ppm.c_str(), "wb");
    if (!out)
        return false;
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (int y = height - 1; y >= 0; --y) // GL's rows run bottom up
        std::fwrite(&rgb[size_t(y) * size_t(width) * 3], 1, size_t(width) * 3, out);
    std::fclose(out);
    const std::string command = "convert '" + ppm + "' '" + path + "' && rm -f '" + ppm + "'";
    return std::system(command.c_str()) == 0;
}

// A grey lit cube where the craft would be, drawn opaque, to show it through the shield.
void drawStandInCraft() {
    glDepthMask(GL_TRUE);
    glPushMatrix();
    glRotatef(30, 1, 1, 0);
    glColor3f(0.6f, 0.6f, 0.6f);
    glutSolidCube(0.5);
    glPopMatrix();
    glDepthMask(GL_FALSE);
}

TEST_F(ShieldEffect, RippleScreenshot) {
    // Seven moments of one hit, side by side: phases 1, 2, 3, 4, 5, 7 and 9, over a stand-in craft.
    const float moments[] = {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f};
    const int frame = 180, count = int(sizeof moments / sizeof moments[0]);
    ASSERT_TRUE(useGlutWindow(frame * count, frame));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    auto shield = makeShield();
    shield->hitVec = Vector3(-0.3f, 0.3f, 0.45f); // upper left, toward the viewer
    shield->hitTime = 7;
    for (int i = 0; i < count; ++i) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(i * frame, 0, frame, frame);
        setTranslucentPassState(frame, frame, 2);
        glViewport(i * frame, 0, frame, frame);
        glTranslatef(0, 0, 0.4f); // closer: the sphere fills most of the frame
        drawStandInCraft();
        shield->drawEffect(7 + moments[i]);
        glDisable(GL_SCISSOR_TEST);
    }
    glFinish();
    const std::string dir = std::string(SKARVION_BINARY_DIR) + "/test-artifacts";
    mkdir(dir.c_str(), 0755);
    const std::string path = dir + "/shield-ripple.png";
    ASSERT_TRUE(saveScreenshot(path, frame * count, frame)) << path;
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 1000);
}

} // namespace
