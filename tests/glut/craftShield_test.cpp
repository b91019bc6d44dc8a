// SPDX-License-Identifier: MIT
// craftShield_test.cpp -- a craft's shield lights up for a second after it bounces off an asteroid
#include "flight/LocalPlayer.h"
#include "flight/PlayerShield.h"
#include "flight/Projectile.h"
#include "view/Shader.h"
#include "view/cgSetup.h"
#include "platform/gl.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/GlutWindow.h"
#include "tests/support/TestGeometry.h"
#include "tests/support/paths.h"
#include "tests/support/pixels.h"
#include "tests/support/translucentPass.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int kSize = 96;

// The translucent pass as the game runs it, looking down -z at the origin from 2.5 units away.
void startTranslucentPass() {
    setTranslucentPassState(kSize, kSize, 2.5f);
}

// Samples the craft's translucent drawing wrote, whatever their alpha.
GLuint samplesDrawn(Player& craft) {
    GLuint query = 0, samples = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    craft.drawTransparent();
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    return samples;
}

// The game's working folder, where "shield.cg" is, as the working directory, and a shader
// context for the test's length.
class CraftShield : public testing::Test {
  protected:
    std::string previousDir;
    FlightWorld world;

    void SetUp() override {
        ASSERT_TRUE(useGlutWindow(kSize, kSize));
        char* cwd = getcwd(nullptr, 0);
        previousDir = cwd ? cwd : ".";
        std::free(cwd);
        ASSERT_EQ(chdir(gamePath("").c_str()), 0);
        ASSERT_TRUE(initCg());
    }
    void TearDown() override {
        glDepthMask(GL_TRUE);
        shutdownCg();
        EXPECT_EQ(chdir(previousDir.c_str()), 0);
    }
};

} // namespace

TEST_F(CraftShield, LightsForASecondAfterABounce) {
    TestGeometry rock(1);
    Object3d asteroid(&rock, Vector3(1.2f, 0, 0));
    LocalPlayer craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    ASSERT_NE(craft.shieldVolume(), nullptr);
    ASSERT_TRUE(craft.shieldVolume()->shader->valid);
    craft.clock = 5;

    startTranslucentPass();
    EXPECT_EQ(samplesDrawn(craft), 0u) << "never hit: no shield to see";

    craft.throttle = craft.speed = 5;
    craft.update(0.01f); // flies into the asteroid and bounces
    EXPECT_EQ(craft.position, Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(craft.shieldVolume()->hitTime, 5.01f);

    startTranslucentPass();
    EXPECT_GT(samplesDrawn(craft), 1000u) << "the sphere around the craft";
    const Rgba middle = readPixel(kSize / 2, kSize / 2);
    EXPECT_TRUE(middle.b > middle.r && middle.b >= middle.g && middle.b >= 12)
        << "light blue " << middle;

    craft.volume->show = true; // the HOME key's flag does not matter to a craft
    startTranslucentPass();
    EXPECT_GT(samplesDrawn(craft), 1000u);

    craft.visible = false;
    startTranslucentPass();
    EXPECT_EQ(samplesDrawn(craft), 0u) << "a hidden craft shows no shield";
    craft.visible = true;

    craft.clock = 6.02f; // more than a second after the hit
    startTranslucentPass();
    EXPECT_EQ(samplesDrawn(craft), 0u);
}

TEST_F(CraftShield, ADeadCraftsShieldStillLightsWhenShot) {
    LocalPlayer craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    craft.clock = 3;
    craft.shield = 1;
    Projectile* shot = new Projectile(0, Vector3(-2, 0, 0), 0.1f, nullptr);
    shot->velocity = Vector3(40, 0, 0);
    shot->damage = 4;
    addProjectile(shot);
    updateProjectiles(0.1f);
    EXPECT_FALSE(craft.alive);
    EXPECT_FLOAT_EQ(craft.shieldVolume()->hitTime, 3);
    EXPECT_EQ(craft.shieldVolume()->hitVec, Vector3(0, 0, 0)) << "hit at its centre";
    startTranslucentPass();
    EXPECT_GT(samplesDrawn(craft), 1000u);
}
