// SPDX-License-Identifier: MIT
// boundingSphere_test.cpp -- the four sphere tests and their boundaries
#include "scene/BoundingSphere.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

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

// The segment test answers quickly for spheres far from the segment's box. Right at the surface
// it must still give what the nearest point of the segment gives, at every scale of the world,
// whichever side of the box the centre lies on, and for a sphere of radius 0 on the segment.
TEST(SphereIntersectsSegment, AtTheSurfaceAnswersAsTheNearestPointDoes) {
    std::mt19937 draw(7);
    int hits = 0, misses = 0;
    for (float scale : {1e-3f, 1.0f, 60.0f, 1e4f, 1e6f}) {
        std::uniform_real_distribution<float> coordinate(-scale, scale);
        auto point = [&] { return Vector3(coordinate(draw), coordinate(draw), coordinate(draw)); };
        for (int i = 0; i < 4000; ++i) {
            const Vector3 start = point();
            // Mostly short steps, as shots make them; some long ones and some of no length.
            const Vector3 end = i % 10 == 0  ? start
                                : i % 3 == 0 ? point()
                                             : start + (point() - start) * 0.01f;
            Vector3 centre = point();
            if (i % 7 == 0)
                centre = closestPointOnSegment(start, end, point()); // on the segment
            const Vector3 nearest = closestPointOnSegment(start, end, centre);
            const float distance = length(nearest - centre);
            for (float radius :
                 {distance, std::nextafter(distance, 0.0f), std::nextafter(distance, 1e30f),
                  distance * 0.999f, distance * 1.001f, 0.0f}) {
                Placed s(centre, radius);
                const bool expected = s.sphere.containsPoint(nearest);
                ASSERT_EQ(s.sphere.intersectsSegment(start, end), expected)
                    << "scale " << scale << ", case " << i << ", radius " << radius;
                (expected ? hits : misses) += 1;
            }
        }
    }
    EXPECT_GT(hits, 1000); // both answers were met often at the boundary
    EXPECT_GT(misses, 1000);
}
