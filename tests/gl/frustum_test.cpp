// SPDX-License-Identifier: MIT
// frustum_test.cpp -- the six planes from the GL matrices and which spheres they let through
#include "scene/BoundingSphere.h"
#include "shell/globals.h"
#include "tests/support/EglContext.h"
#include "view/Frustum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

// A sphere that notes every plane it is asked about.
class ProbeSphere final : public BoundingSphere {
  public:
    Vector3 position;
    mutable std::vector<const Plane*> asked;

    ProbeSphere(const Vector3& at, float radius_) : BoundingSphere(radius_), position(at) {
        centre = &position;
    }
    bool outsidePlane(const Plane& plane) const override {
        asked.push_back(&plane);
        return BoundingSphere::outsidePlane(plane);
    }
};

// The game's projection (80 degrees high, near 0.1, far 200) for a window of width x height.
void gameProjection(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(80, double(width) / height, gNearPlane, gFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace

TEST(Frustum, PlanesPointInwardFromTheProjection) {
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    const float c40 = std::cos(40 * kPi / 180), s40 = std::sin(40 * kPi / 180);
    // Twice as wide: the side planes open to atan(2 tan 40 degrees) = 59.2 degrees.
    const float wide = std::atan(2 * std::tan(40 * kPi / 180));
    struct Case {
        int width, height;
        int plane;
        Plane expected;
    } cases[] = {
        {64, 64, Frustum::kLeft, {c40, 0, -s40, 0}},
        {64, 64, Frustum::kRight, {-c40, 0, -s40, 0}},
        {64, 64, Frustum::kBottom, {0, c40, -s40, 0}},
        {64, 64, Frustum::kTop, {0, -c40, -s40, 0}},
        {64, 64, Frustum::kNear, {0, 0, -1, -0.1f}},
        {64, 64, Frustum::kFar, {0, 0, 1, 200}},
        {128, 64, Frustum::kLeft, {std::cos(wide), 0, -std::sin(wide), 0}},
        {128, 64, Frustum::kTop, {0, -c40, -s40, 0}},
    };
    for (const Case& c : cases) {
        gameProjection(c.width, c.height);
        Frustum frustum;
        frustum.extract();
        const Plane& p = frustum.planes[c.plane];
        EXPECT_NEAR(p.a, c.expected.a, 1e-5f) << c.width << " plane " << c.plane;
        EXPECT_NEAR(p.b, c.expected.b, 1e-5f) << c.width << " plane " << c.plane;
        EXPECT_NEAR(p.c, c.expected.c, 1e-5f) << c.width << " plane " << c.plane;
        EXPECT_NEAR(p.d, c.expected.d, 0.01f) << c.width << " plane " << c.plane;
    }
}

TEST(Frustum, SphereExactlyItsRadiusOutsideIsKept) {
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    // An off-centre projection whose left plane is x = 0 in eye space, seen from an eye at
    // (3, 2, 7): in the world the left plane is x = 3 exactly, with no rounding anywhere.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(0, 2, -1, 1, 1, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(-3, -2, -7);
    Frustum frustum;
    frustum.extract();
    const Plane& left = frustum.planes[Frustum::kLeft];
    ASSERT_EQ(left.a, 1);
    ASSERT_EQ(left.d, -3);
    struct Case {
        float x;
        bool visible;
        const char* what;
    } cases[] = {
        {1.0f, true, "touching from outside: exactly the radius out"},
        {0.999f, false, "a hair farther out"},
        {1.001f, true, "a hair in"},
        {3.0f, true, "centre on the plane"},
        {-5.0f, false, "far out"},
    };
    for (const Case& c : cases) {
        const ProbeSphere sphere({c.x, 2, -13}, 2);
        EXPECT_EQ(frustum.isVisible(sphere), c.visible) << c.what;
    }
}

TEST(Frustum, SpheresAgainstTheGameView) {
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    // The game's projection, the eye at (5, 1, -3) looking along +x with +y up, so +z is to the
    // right of the screen.
    gameProjection(64, 64);
    gluLookAt(5, 1, -3, 6, 1, -3, 0, 1, 0);
    Frustum frustum;
    frustum.extract();
    const Vector3 eye(5, 1, -3), ahead(1, 0, 0), right(0, 0, 1), up(0, 1, 0);
    struct Case {
        Vector3 centre;
        float radius;
        bool visible;
        int rejectedAt; // the plane that culled it, -1 when visible
        const char* what;
    } cases[] = {
        {eye + ahead * 10, 1, true, -1, "straight ahead"},
        {eye, 1, true, -1, "around the eye, through the near plane"},
        {eye - ahead * 2, 1, false, Frustum::kLeft,
         "wholly behind the eye: the side planes cross there, the left one is asked first"},
        {eye + ahead * 0.04f, 0.05f, false, Frustum::kNear, "between the eye and the near plane"},
        {eye + ahead * 200.5f, 1, true, -1, "through the far plane"},
        {eye + ahead * 201.5f, 1, false, Frustum::kFar, "wholly beyond 200"},
        {eye + ahead * 10 - right * 50 + up * 50, 1, false, Frustum::kLeft,
         "outside left and top: the left plane decides"},
        {eye + ahead * 10 + right * 50 - up * 50, 1, false, Frustum::kRight,
         "outside right and bottom"},
        {eye + ahead * 10 + up * 50, 1, false, Frustum::kTop, "above only"},
    };
    for (const Case& c : cases) {
        const ProbeSphere sphere(c.centre, c.radius);
        EXPECT_EQ(frustum.isVisible(sphere), c.visible) << c.what;
        const size_t expectedQuestions = c.visible ? 6 : size_t(c.rejectedAt + 1);
        ASSERT_EQ(sphere.asked.size(), expectedQuestions) << c.what;
        for (size_t i = 0; i < sphere.asked.size(); ++i)
            EXPECT_EQ(sphere.asked[i], &frustum.planes[i]) << c.what << ": planes in order";
    }
}
