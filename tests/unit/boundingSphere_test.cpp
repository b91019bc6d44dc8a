// boundingSphere_test.cpp -- the four sphere tests and their boundaries
#include "scene/BoundingSphere.h"

#include <gtest/gtest.h>

namespace {

// A sphere subclass standing in for the craft's shield: the tests must treat it as a sphere.
class ShieldLikeSphere final : public BoundingSphere {
  public:
    using BoundingSphere::BoundingSphere;
    void draw() override {}
};

// A volume that is not a sphere: spheres never intersect it.
class OtherVolume final : public BoundingVolume {
  public:
    bool containsPoint(const Vector3&) const override { return true; }
    bool outsidePlane(const Plane&) const override { return false; }
    bool intersects(const BoundingVolume*) const override { return true; }
    bool intersectsSegment(const Vector3&, const Vector3&) const override { return true; }
    void draw() override {}
};

struct Placed {
    Vector3 centre;
    BoundingSphere sphere;
    Placed(Vector3 c, float r) : centre(c), sphere(r) { sphere.centre = &centre; }
};

} // namespace

TEST(SphereContainsPoint, SurfaceCountsAsInside) {
    Placed unit({0, 0, 0}, 1);
    struct Case {
        Vector3 point;
        bool inside;
    } cases[] = {
        {{1, 0, 0}, true},          {{1.0001f, 0, 0}, false},    {{0, 0, 0}, true},
        {{0.6f, 0.6f, 0.5f}, true}, {{0.6f, 0.6f, 0.6f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unit.sphere.containsPoint(c.point), c.inside)
            << c.point.x << "," << c.point.y << "," << c.point.z;
}

TEST(SphereIntersects, StrictlyOverlappingSpheresOnly) {
    struct Case {
        float distance;
        bool overlap;
    } cases[] = {{3, false}, {2.999f, true}, {0, true}, {10, false}};
    for (const Case& c : cases) {
        Placed a({0, 0, 0}, 1);
        Vector3 otherCentre(c.distance, 0, 0);
        ShieldLikeSphere shield(2);
        shield.centre = &otherCentre;
        EXPECT_EQ(a.sphere.intersects(&shield), c.overlap) << c.distance;
        EXPECT_EQ(shield.intersects(&a.sphere), c.overlap) << "symmetric at " << c.distance;
    }
    Placed a({0, 0, 0}, 1);
    OtherVolume other;
    EXPECT_FALSE(a.sphere.intersects(&other));
}

TEST(SphereOutsidePlane, OnlyWhenWhollyBehind) {
    Plane plane;
    plane.set(0, 0, 1, 0); // normal +z through the origin
    struct Case {
        float z;
        bool outside;
    } cases[] = {{-1, false}, {-1.001f, true}, {0, false}, {5, false}, {-0.5f, false}};
    for (const Case& c : cases) {
        Placed s({0, 0, c.z}, 1);
        EXPECT_EQ(s.sphere.outsidePlane(plane), c.outside) << c.z;
    }
}

TEST(SphereIntersectsSegment, ClosedSegmentThroughTheSphere) {
    Placed s({0, 0, 0}, 1);
    struct Case {
        Vector3 start, end;
        bool hit;
        const char* what;
    } cases[] = {
        {{-5, 0, 0}, {-1.01f, 0, 0}, false, "ends just short"},
        {{-5, 0, 0}, {5, 0, 0}, true, "passes through, both ends outside"},
        {{0.2f, 0, 0}, {0.2f, 0, 0}, true, "zero length inside"},
        {{2, 0, 0}, {2, 0, 0}, false, "zero length outside"},
        {{-5, 0, 0}, {-1, 0, 0}, true, "ends exactly on the surface"},
        {{-5, 1.01f, 0}, {5, 1.01f, 0}, false, "passes just above"},
        {{5, 0, 0}, {9, 0, 0}, false, "points away"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.sphere.intersectsSegment(c.start, c.end), c.hit) << c.what;
}

TEST(SphereTests, ReadTheOwnersCurrentPosition) {
    Placed s({0, 0, 0}, 1);
    EXPECT_TRUE(s.sphere.containsPoint(Vector3(0, 0, 0)));
    s.centre = Vector3(10, 0, 0);
    EXPECT_FALSE(s.sphere.containsPoint(Vector3(0, 0, 0)));
    EXPECT_TRUE(s.sphere.intersectsSegment(Vector3(10, -5, 0), Vector3(10, 5, 0)));
}
