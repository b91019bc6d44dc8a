// SPDX-License-Identifier: MIT
// shipWeapons_test.cpp -- guns built on a real ship's mounts, with their shot sprites on screen
#include "assets/Spacecraft.h"
#include "assets/textureCache.h"
#include "flight/LocalPlayer.h"
#include "flight/Weapon.h"
#include "tests/support/EglContext.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/TempDir.h"
#include "tests/support/meshFile.h"
#include "tests/support/nearVector.h"
#include "tests/support/pixels.h"
#include "view/Camera.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Of the sprites the shots ask for, only this one is put on disk, so primary type 1 gets a texture
// while the other types used here fall back to texture 0.
constexpr const char* kEnergySprite = "Images/energy_ball.tga";

// A 2 x 2 opaque red TGA, 32 bits, rows bottom first.
std::string redSprite() {
    // The 18-byte TGA header: image type 2 (uncompressed true colour), width 2 and height 2 with
    // the low byte first, 32 bits a pixel, and 8 alpha bits in the last byte. The brace list gives
    // the string its length; a quoted literal would end at the first zero byte.
    std::string tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 8};
    for (int i = 0; i < 4; ++i)
        tga += std::string{0, 0, '\xff', '\xff'}; // blue, green, red, alpha
    return tga;
}

// A game folder with one ship model and only the Energy shot's sprite, made the working
// directory while the test runs.
class ShipWeaponsTest : public ::testing::Test {
  protected:
    // Declared first, so it is destroyed last: the context still exists while the other members
    // go.
    EglContext gl{64, 64};
    TempDir dir;
    NoDialogs quiet;
    FlightWorld world;
    std::string previousDir;

    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        ASSERT_TRUE(dir.ok());
        ASSERT_TRUE(writeBytes(dir.path("Models/ship.3ds"),
                               meshFileBytes({boxMesh({0, 0, 0}, {2, 1, 1})})));
        ASSERT_TRUE(writeBytes(dir.path(kEnergySprite), redSprite()));
        // With a null buffer getcwd allocates the result itself, which is why it is copied and
        // then freed.
        char* cwd = getcwd(nullptr, 0);
        previousDir = cwd ? cwd : ".";
        std::free(cwd);
        // From here the relative paths of model and sprites resolve inside dir.
        ASSERT_EQ(chdir(dir.path("").c_str()), 0);
        gTextureCache.clear(); // names from another test's context mean nothing here
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the names are dropped while their
        // context is alive and the folder is left before dir goes.
        gTextureCache.clear();
        EXPECT_EQ(chdir(previousDir.c_str()), 0);
    }
};

// The list has no indexing, so this walks to the shot. The index must be below
// gProjectiles.size(), which callers assert first.
Projectile* shot(int index) {
    return *std::next(gProjectiles.begin(), index);
}

} // namespace

TEST_F(ShipWeaponsTest, BothGunsSitOnTheShipsMountsAndTurnWithTheCraft) {
    const Vector3 a(0.5f, -0.1f, 0.2f), b(0.5f, -0.1f, -0.2f);
    Spacecraft ship("Models/ship.3ds", 0, 1, -1, a, b);
    Player craft(&ship, Vector3(1, 2, 3), Vector3(1, 0, 0));
    testing::internal::CaptureStderr();
    craft.createPrimary(1);
    craft.createSecondary(3); // its sprite is missing
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_NE(craft.primary, nullptr);
    ASSERT_NE(craft.secondary, nullptr);
    for (const Weapon* gun : {craft.primary, craft.secondary}) {
        EXPECT_EQ(gun->mountA, a);
        EXPECT_EQ(gun->mountB, b);
    }
    EXPECT_NE(craft.primary->shotTexture, 0u);
    EXPECT_EQ(craft.primary->shotTexture, getTexture(kEnergySprite)) << "loaded once, shared";
    EXPECT_EQ(craft.secondary->shotTexture, 0u);
    EXPECT_NE(messages.find("Images/lightning_ball.tga"), std::string::npos) << messages;

    craft.firePrimary();
    ASSERT_EQ(gProjectiles.size(), 2u);
    // The craft faces +x, so the mounts are added unturned: (1, 2, 3) + (0.5, -0.1, 0.2) = (1.5,
    // 1.9, 3.2), and the other mount gives z = 2.8.
    EXPECT_TRUE(nearVector(shot(0)->position, Vector3(1.5f, 1.9f, 3.2f)));
    EXPECT_TRUE(nearVector(shot(1)->position, Vector3(1.5f, 1.9f, 2.8f)));
    EXPECT_EQ(shot(0)->texture, craft.primary->shotTexture);

    // A quarter turn takes (x, y, z) to (z, y, -x), so mount a (0.5, -0.1, 0.2) becomes (0.2,
    // -0.1, -0.5).
    craft.yaw(1.5707964f);
    EXPECT_TRUE(nearVector(craft.secondary->mountA, Vector3(0.2f, -0.1f, -0.5f)));
    EXPECT_EQ(ship.mountA, a) << "the ship type's own mounts are shared and stay put";
}

TEST_F(ShipWeaponsTest, ShotsShowTheirSpriteOrPlainWhite) {
    Spacecraft ship("Models/ship.3ds", 0, 1, -1, Vector3(), Vector3());
    LocalPlayer craft(&ship, Vector3(0, 0, 0), Vector3(1, 0, 0));
    Camera camera(&craft);
    gCamera = &camera;
    struct Case {
        int type;
        Rgba colour;
    } cases[] = {{1, {255, 0, 0, 255}}, {0, {255, 255, 255, 255}}}; // Plasma's sprite is missing
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        craft.createPrimary(c.type);
        testing::internal::GetCapturedStderr();
        // Leaves only this round's pair, so the count of 2 also holds for the second case.
        clearShots();
        craft.primary->fire();
        ASSERT_EQ(gProjectiles.size(), 2u);
        for (Projectile* s : gProjectiles)
            s->position = Vector3(3, 0.5f, 0); // straight ahead of the eye
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(80, 1, 0.1, 200);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera.apply();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawProjectiles();
        // Both expected colours are opaque, so blending replaces the black background completely.
        EXPECT_TRUE(nearColour(readPixel(32, 32), c.colour, 8))
            << c.type << " " << readPixel(32, 32);
    }
}
