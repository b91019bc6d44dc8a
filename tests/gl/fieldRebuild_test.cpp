// SPDX-License-Identifier: MIT
// fieldRebuild_test.cpp -- the rock field rebuilt in the menu for a joined server's seed is the
// field that server flies (the same sizes rock by rock), and the offline seed brings the game's
// own field back
#include "assets/Model3ds.h"
#include "flight/LocalPlayer.h"
#include "match/asteroidField.h"
#include "scene/BoundingSphere.h"
#include "server/ServerField.h"
#include "shell/globals.h"
#include "shell/worldSetup.h"
#include "tests/support/EglContext.h"
#include "tests/support/gameWorld.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Gives each test a newly built world. TearDown() takes it down while gl_, a member, is still
// alive.
class FieldRebuildTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl_.ok());
        ASSERT_TRUE(enterGameFolder()) << "the build generates the game's data";
        buildGameWorld(64, 64, "5");
    }
    void TearDown() override { takeDownGameWorld(); }
    EglContext gl_{64, 64};
};

// The rocks' sizes and radii in world-list order, from the first n objects after skip.
struct Rock {
    // The values are copied out of the objects, so a list taken before a rebuild can still be
    // compared once those rocks are gone.
    Vector3 position;
    float size;
    float radius;
};
// The list must hold at least skip objects, because std::advance does not stop at the end. A short
// list yields fewer than n rocks, so callers compare sizes before indexing. An object without a
// Model3ds or a BoundingSphere reports 0 for that value.
std::vector<Rock> rocksOf(size_t skip, size_t n) {
    std::vector<Rock> rocks;
    auto it = gObjectList.begin();
    std::advance(it, skip);
    for (size_t i = 0; i < n && it != gObjectList.end(); ++i, ++it) {
        const auto* model = dynamic_cast<const Model3ds*>((*it)->geometry);
        const auto* sphere = dynamic_cast<const BoundingSphere*>((*it)->volume);
        rocks.push_back({(*it)->position, model ? model->size : 0, sphere ? sphere->radius : 0});
    }
    return rocks;
}

} // namespace

TEST_F(FieldRebuildTest, TheFieldOfAServersSeedIsTheServersField) {
    // The last seed is the largest 32-bit value, which would show up a seed that is narrowed on
    // the way.
    const struct { uint32_t seed; } servers[] = {{1}, {987654321}, {4294967295u}};
    for (const auto& server : servers) {
        rebuildAsteroidField(server.seed);
        // From the second round on, this also shows that neither the previous field nor the
        // previous ServerField left rocks in the list.
        ASSERT_EQ(gObjectList.size(), 1u + kAsteroidCount);
        EXPECT_EQ(gObjectList.front(), gLocalPlayer) << "the preview craft first, as at start-up";
        const std::vector<Rock> game = rocksOf(1, kAsteroidCount);
        // Has to come directly before the field is built: any rand() call in between would shift
        // the sequence and change the rocks.
        std::srand(server.seed); // as skarvion-server seeds its field
        // Its rocks join the list behind the game's, so they are read after skipping the preview
        // craft and the game's own kAsteroidCount rocks.
        const ServerField field;
        const std::vector<Rock> hosted = rocksOf(1 + kAsteroidCount, kAsteroidCount);
        ASSERT_EQ(hosted.size(), game.size());
        for (size_t n = 0; n < game.size(); ++n) {
            // Position and size must match to the bit; the radius may differ by the few rounding
            // steps that ASSERT_FLOAT_EQ allows.
            ASSERT_EQ(game[n].position, hosted[n].position)
                << "seed " << server.seed << " rock " << n;
            ASSERT_EQ(game[n].size, hosted[n].size) << "seed " << server.seed << " rock " << n;
            ASSERT_FLOAT_EQ(game[n].radius, hosted[n].radius) << "seed " << server.seed;
        }
    }
}

TEST_F(FieldRebuildTest, TheOfflineSeedBringsTheGamesOwnFieldBack) {
    const uint32_t own = asteroidFieldSeed();
    const std::vector<Rock> before = rocksOf(1, kAsteroidCount);
    // Kept for its address alone, to show that the rock was not replaced. It is not used after the
    // next rebuild, which may free the rock.
    const Object3d* firstRock = *std::next(gObjectList.begin());
    rebuildAsteroidField(own);
    EXPECT_EQ(*std::next(gObjectList.begin()), firstRock) << "the same seed: nothing rebuilt";

    // Unsigned arithmetic wraps, so own + 1 differs from own even for the largest seed.
    rebuildAsteroidField(own + 1);
    EXPECT_EQ(asteroidFieldSeed(), own + 1);
    const std::vector<Rock> other = rocksOf(1, kAsteroidCount);
    size_t differ = 0;
    for (size_t n = 0; n < other.size(); ++n)
        differ += other[n].size != before[n].size;
    EXPECT_GT(differ, 0u) << "another seed, other sizes";

    // The current seed is now own + 1, so this call really rebuilds instead of stopping at the
    // same-seed check.
    rebuildAsteroidField(own);
    const std::vector<Rock> after = rocksOf(1, kAsteroidCount);
    ASSERT_EQ(after.size(), before.size());
    for (size_t n = 0; n < after.size(); ++n) {
        ASSERT_EQ(after[n].position, before[n].position) << "rock " << n;
        ASSERT_EQ(after[n].size, before[n].size) << "rock " << n;
    }
    EXPECT_EQ(gObjectList.size(), 1u + kAsteroidCount) << "the earlier fields' rocks all gone";
}
