// SPDX-License-Identifier: MIT
// worldSetup_test.cpp -- the world built from the generated game data, and the start of flight
#include "assets/Model3ds.h"
#include "assets/Spacecraft.h"
#include "flight/LocalPlayer.h"
#include "flight/Weapon.h"
#include "menu/MenuItem.h"
#include "match/asteroidField.h"
#include "shell/globals.h"
#include "shell/worldSetup.h"
#include "tests/support/EglContext.h"
#include "tests/support/gameWorld.h"
#include "tests/support/menuItems.h"
#include "tests/support/paths.h"
#include "view/Camera.h"

#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {

// Runs the test inside the generated working folder, as the game runs.
class WorldSetupTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl_.ok());
        ASSERT_TRUE(enterGameFolder()) << "the build generates the game's data";
    }
    // Runs before gl_ is destroyed, so the world is taken down while its GL context still exists.
    void TearDown() override { takeDownGameWorld(); }
    EglContext gl_{64, 64};
};

// A copy of the pointers, for access by index. It doesn't follow later changes to gObjectList, so
// take a new one after anything that adds or removes objects.
std::vector<Object3d*> world() {
    return {gObjectList.begin(), gObjectList.end()};
}

} // namespace

TEST_F(WorldSetupTest, PreviewCraftThenTheFieldInFileOrder) {
    initGame();
    const std::vector<Object3d*> objects = world();
    // Has to stop the test on failure, since the loop below indexes up to objects[kAsteroidCount].
    ASSERT_EQ(objects.size(), 1u + kAsteroidCount);
    ASSERT_EQ(objects[0], gLocalPlayer);
    EXPECT_EQ(gLocalPlayer->position, Vector3(-60, 0, 0));
    EXPECT_EQ(gLocalPlayer->colour.r, 1);
    EXPECT_EQ(gLocalPlayer->colour.g, 0);
    EXPECT_EQ(gLocalPlayer->geometry, static_cast<Geometry*>(gCraftModels[0]));
    EXPECT_EQ(gLocalPlayer->primary, nullptr) << "the preview craft is unarmed";
    ASSERT_NE(gCamera, nullptr);
    EXPECT_EQ(gLocalPlayer->camera, gCamera);
    EXPECT_TRUE(gInMenu);
    // Both stamps equal the current time, so an interval measured from either starts at zero.
    EXPECT_EQ(gStartMs, gNowMs);
    EXPECT_EQ(gLastUpdateMs, gNowMs);

    // Read again from the file as an independent reference: asteroid n of the file must be
    // objects[1 + n], after the craft.
    const std::vector<AsteroidPlacement> field = loadAsteroidField("Data/asteroids.dat");
    for (int n = 0; n < kAsteroidCount; ++n) {
        const Object3d& rock = *objects[1 + n];
        ASSERT_EQ(rock.position, field[n].position) << "asteroid " << n;
        ASSERT_EQ(rock.orientation, field[n].orientation) << "asteroid " << n;
        ASSERT_FLOAT_EQ(rock.colour.r, 0.36f);
        ASSERT_FLOAT_EQ(rock.colour.b, 0.28f);
        // One shared model, and so one size and texture, for each group of 63.
        const Object3d& groupFirst = *objects[1 + n / kAsteroidsPerGroup * kAsteroidsPerGroup];
        // Integer division rounds n down to the start of its group: with 63 to a group, n = 100
        // gives 100 / 63 * 63 = 63, so rock 100 is compared with objects[64].
        ASSERT_EQ(rock.geometry, groupFirst.geometry) << "asteroid " << n;
    }
    const auto* model = dynamic_cast<const Model3ds*>(objects[1]->geometry);
    ASSERT_NE(model, nullptr);
    // The count of users shows that the model serves one whole group and no other object.
    EXPECT_EQ(model->users, kAsteroidsPerGroup);
    EXPECT_GE(model->size, 1);
    EXPECT_LE(model->size, 8);
}

TEST_F(WorldSetupTest, OkWithoutChoicesFliesShipZeroRedWithWeaponsZero) {
    initGame();
    // Kept only to compare addresses. It must not be dereferenced after the click, which replaces
    // the craft.
    LocalPlayer* preview = gLocalPlayer;
    ASSERT_NE(gOkItem, nullptr);
    // Clicks the item's own left bottom corner, so the edge has to count as inside.
    ASSERT_TRUE(gOkItem->click(gOkItem->left, gOkItem->bottom));
    EXPECT_FALSE(gInMenu);
    const std::vector<Object3d*> objects = world();
    // The total is unchanged: the preview craft left and the flying one joined.
    ASSERT_EQ(objects.size(), 1u + kAsteroidCount);
    EXPECT_EQ(objects.back(), gLocalPlayer) << "the new craft joins after the asteroids";
    EXPECT_NE(objects.front(), static_cast<Object3d*>(preview));
    EXPECT_EQ(gLocalPlayer->geometry, static_cast<Geometry*>(gCraftModels[0]));
    EXPECT_EQ(gLocalPlayer->colour.r, 1);
    EXPECT_EQ(gLocalPlayer->colour.b, 0);
    ASSERT_NE(gLocalPlayer->primary, nullptr);
    ASSERT_NE(gLocalPlayer->secondary, nullptr);
    EXPECT_EQ(gLocalPlayer->primary->type, 0);
    EXPECT_EQ(gLocalPlayer->secondary->type, 0);
    EXPECT_EQ(gLocalPlayer->camera, gCamera);
    EXPECT_EQ(gCamera->target, gLocalPlayer);
}

TEST_F(WorldSetupTest, SpawnsInTheStartSlabWithTheChosenShipAndTeam) {
    initGame();
    // Set directly instead of through menu clicks. The four values differ, so a mix-up between
    // choices would show.
    gSelectedShip = 2;
    gSelectedTeam = 1;
    gSelectedPrimary = 3;
    gSelectedSecondary = 4;
    // The start position varies from flight to flight, so many starts probe the slab's limits: x
    // from -60 to -50, y and z from -50 to 50.
    for (int flight = 0; flight < 200; ++flight) {
        startFlight();
        const Vector3 p = gLocalPlayer->position;
        ASSERT_TRUE(p.x >= -60 && p.x <= -50) << p.x;
        ASSERT_TRUE(p.y >= -50 && p.y <= 50) << p.y;
        ASSERT_TRUE(p.z >= -50 && p.z <= 50) << p.z;
    }
    // These look at the craft of the last start only.
    EXPECT_EQ(gLocalPlayer->geometry, static_cast<Geometry*>(gCraftModels[2]));
    EXPECT_EQ(gLocalPlayer->colour.b, 1);
    EXPECT_EQ(gLocalPlayer->primary->type, 3);
    EXPECT_EQ(gLocalPlayer->secondary->type, 4);
    EXPECT_EQ(gObjectList.size(), 1u + kAsteroidCount) << "each start replaced the craft";
}
