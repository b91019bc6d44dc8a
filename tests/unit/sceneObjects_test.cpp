// SPDX-License-Identifier: MIT
// sceneObjects_test.cpp -- the world list, volumes that follow their owners, geometry users
#include "scene/BoundingSphere.h"
#include "scene/Object3d.h"
#include "tests/support/TestGeometry.h"
#include "view/Frustum.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// Pins down how objects join and leave gObjectList, how they are counted as users of their
// geometry, and how their bounding volumes follow them. Construction appends an object to the list
// and destruction removes it, so the list is copied into a vector here to compare contents and
// order at once. The list is global: an object left alive by one test would upset the exact
// comparisons in another.
std::vector<Object3d*> listed() {
    return {gObjectList.begin(), gObjectList.end()};
}
} // namespace

TEST(WorldList, KeepsConstructionOrderWhenTheMiddleObjectGoes) {
    TestGeometry geometry;
    auto* first = new Object3d(&geometry, Vector3(1, 0, 0));
    auto* middle = new Object3d(&geometry, Vector3(2, 0, 0));
    auto* last = new Object3d(&geometry, Vector3(3, 0, 0));
    EXPECT_EQ(listed(), (std::vector<Object3d*>{first, middle, last}));
    EXPECT_EQ(geometry.users, 3);
    delete middle;
    EXPECT_EQ(listed(), (std::vector<Object3d*>{first, last}));
    EXPECT_EQ(geometry.users, 2);
    delete first;
    delete last;
    EXPECT_TRUE(gObjectList.empty());
    EXPECT_EQ(geometry.users, 0);
}

TEST(WorldObject, StartsUntintedUnculledWithAVolumeOnItsOwnPosition) {
    TestGeometry geometry(2);
    Object3d object(&geometry, Vector3(5, 0, 0));
    EXPECT_EQ(object.orientation, Quaternion(0, 0, 0, 1));
    EXPECT_TRUE(object.visible);
    EXPECT_FALSE(object.culled);
    EXPECT_EQ(object.colour.r, 1);
    ASSERT_NE(object.volume, nullptr);
    EXPECT_FALSE(object.volume->show);
    // The volume holds a pointer to the object's position, not a copy, which is why a plain
    // assignment to position moves it.
    EXPECT_EQ(object.volume->centre, &object.position);

    // The point at 6.5 is 1.5 from the centre at 5. After the move to -5 it is 11.5 away, and -6.5
    // is the point 1.5 from the centre.
    EXPECT_TRUE(object.volume->containsPoint(Vector3(6.5f, 0, 0)));
    object.position = Vector3(-5, 0, 0); // the volume follows without any call
    EXPECT_FALSE(object.volume->containsPoint(Vector3(6.5f, 0, 0)));
    EXPECT_TRUE(object.volume->containsPoint(Vector3(-6.5f, 0, 0)));
}

TEST(WorldObject, WithoutGeometryHasNoVolumeAndNothingBreaks) {
    Object3d bare(nullptr, Vector3(0, 0, 0));
    EXPECT_EQ(bare.volume, nullptr);
    bare.toggleVolumeShown();
    Frustum frustum; // all planes zero: every sphere would be "outside" none of them
    bare.cull(frustum);
    EXPECT_FALSE(bare.culled);
    bare.drawTransparent(); // no volume to draw
    EXPECT_EQ(gObjectList.back(), &bare);
}

TEST(WorldObject, HomeTogglesTheShowFlagBackAndForth) {
    TestGeometry geometry;
    Object3d object(&geometry, Vector3(0, 0, 0));
    object.toggleVolumeShown();
    EXPECT_TRUE(object.volume->show);
    object.toggleVolumeShown();
    EXPECT_FALSE(object.volume->show);
}

TEST(WorldObject, SetBoundingVolumeReplacesTheOldOne) {
    TestGeometry geometry;
    Object3d object(&geometry, Vector3(0, 0, 0));
    auto* replacement = new BoundingSphere(7);
    replacement->centre = &object.position;
    object.setBoundingVolume(replacement);
    EXPECT_EQ(object.volume, replacement);
    // The point is 6.9 from the centre, just inside the replacement's radius of 7.
    EXPECT_TRUE(object.volume->containsPoint(Vector3(6.9f, 0, 0)));
}
