// SPDX-License-Identifier: MIT
// flightDraw_test.cpp -- the chase view, the crosshair, the cockpit and the shots, in pixels
#include "flight/LocalPlayer.h"
#include "flight/Projectile.h"
#include "flight/projectileList.h"
#include "scene/BoundingSphere.h"
#include "scene/Geometry.h"
#include "shell/glSetup.h"
#include "tests/support/EglContext.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/pixels.h"
#include "view/Camera.h"
#include "view/Frustum.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Half of 128 is 64, so the view axis meets the window at the corner of pixel (64, 64), the one
// the tests read as the middle.
constexpr int kSize = 128;
const Rgba kBlack{0, 0, 0, 255};

// The game's projection (80 degrees, near 0.1, far 200) on a square window, the model-view
// identity, the game's fixed state and a black frame.
void startFrame() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(80, 1, 0.1, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    setFixedGlState();
    glClearColor(0, 0, 0, 1);
    // Colour and depth both go, so a case in a loop cannot pass on pixels, or be hidden by depth,
    // left from the case before. Tests that want plain colours turn lighting off after this
    // function, not before.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A ship-like shape: a square of side 2 across the mesh's nose (+x), facing it.
class NoseSquare final : public Geometry {
  public:
    void render() override {
        glBegin(GL_QUADS);
        // The corners run counter-clockwise as seen from +x, in agreement with this normal.
        glNormal3f(1, 0, 0);
        glVertex3f(0, -1, -1);
        glVertex3f(0, 1, -1);
        glVertex3f(0, 1, 1);
        glVertex3f(0, -1, 1);
        glEnd();
    }
    BoundingVolume* createVolume() override { return new BoundingSphere(1); }
};

// The bounds leave room for rounding but keep out the other colours in these tests: white fails on
// blue, the grey wall on red.
bool yellow(const Rgba& c) {
    return c.r > 200 && c.g > 200 && c.b < 40;
}

// Where a world point lands in the window under the current matrices.
void project(const Vector3& p, int& x, int& y) {
    GLdouble model[16], proj[16], wx, wy, wz;
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    gluProject(p.x, p.y, p.z, model, proj, view, &wx, &wy, &wz);
    x = int(std::lround(wx));
    y = int(std::lround(wy));
}

// Searches 3 x 3 pixels, since rounding in project() and in drawing a line can put the two one
// pixel apart.
bool yellowNear(int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (yellow(readPixel(x + dx, y + dy)))
                return true;
    return false;
}

// Leaves lighting and texturing off, so the point comes out pure red. At 5 pixels wide it covers
// the middle pixel although its centre lies on that pixel's corner.
void drawPoint(const Vector3& p) {
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPointSize(5);
    glBegin(GL_POINTS);
    glColor3f(1, 0, 0);
    glVertex3f(p.x, p.y, p.z);
    glEnd();
}

} // namespace

TEST(ChaseCamera, LooksAlongTheNoseFromBehindAndAbove) {
    EglContext gl(kSize, kSize);
    ASSERT_TRUE(gl.ok());
    FlightWorld world;
    // The eye belongs one unit behind the craft and half a unit above it. A quarter yaw left turns
    // the nose from +x to -z, which puts the eye at z = +1. The point ahead is at eye height, so
    // it lies on the view axis and must land in the middle of the window.
    struct Case {
        Vector3 position;
        float yaw;
        Vector3 eye, ahead;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, 0, {-1, 0.5f, 0}, {10, 0.5f, 0}, "facing +x"},
        {{3, 0, 0}, 0, {2, 0.5f, 0}, {13, 0.5f, 0}, "moved: the eye follows in the same frame"},
        {{0, 0, 0}, 1.5707964f, {0, 0.5f, 1}, {0, 0.5f, -10}, "after a quarter yaw left"},
    };
    for (const Case& c : cases) {
        LocalPlayer craft(nullptr, c.position, Vector3(1, 0, 0));
        Camera camera(&craft);
        craft.camera = &camera;
        craft.mouseLook(c.yaw, 0);
        startFrame();
        // The eye is read after apply(), since the craft has been turned since the camera was
        // made.
        camera.apply();
        EXPECT_NEAR(camera.eye.x, c.eye.x, 1e-5f) << c.what;
        EXPECT_NEAR(camera.eye.y, c.eye.y, 1e-5f) << c.what;
        EXPECT_NEAR(camera.eye.z, c.eye.z, 1e-5f) << c.what;
        drawPoint(c.ahead);
        EXPECT_TRUE(nearColour(readPixel(kSize / 2, kSize / 2), {255, 0, 0, 255}))
            << c.what << " " << readPixel(kSize / 2, kSize / 2);
    }
}

TEST(ChaseCamera, EqualsALookAlongTheCraftsAxes) {
    EglContext gl(kSize, kSize);
    ASSERT_TRUE(gl.ok());
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(4, -2, 7), Vector3(1, 0, 0));
    Camera camera(&craft);
    craft.camera = &camera;
    // Yaw, pitch and roll in radians. They add up, because one craft goes through the whole loop:
    // the last row starts from an attitude that is already turned about all three axes.
    const float turns[][3] = {{0.4f, 0, 0}, {0, -0.7f, 0}, {0, 0, 1.2f}, {2.5f, 0.3f, -0.4f}};
    for (const auto& t : turns) {
        craft.mouseLook(t[0], t[1]);
        craft.roll(t[2]);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera.apply();
        GLfloat applied[16], expected[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, applied);
        // Only the direction to the target matters to gluLookAt, so one step along the nose is
        // enough.
        const Vector3 e = camera.eye, at = camera.eye + craft.forward, u = craft.up;
        // gluLookAt multiplies onto the current matrix, so the camera's own result has to be
        // cleared first.
        glLoadIdentity();
        gluLookAt(e.x, e.y, e.z, at.x, at.y, at.z, u.x, u.y, u.z);
        glGetFloatv(GL_MODELVIEW_MATRIX, expected);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(applied[i], expected[i], 1e-4f) << i;
    }
}

TEST(Crosshair, YellowTenAheadOverWhatIsNearerAndUntextured) {
    EglContext gl(kSize, kSize);
    ASSERT_TRUE(gl.ok());
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    Camera camera(&craft);
    craft.camera = &camera;
    startFrame();
    camera.apply();

    // A grey wall between the eye and the aim point, written into the depth buffer.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // The wall is 6 units from the eye at x = -1 and the aim point 11, so with the depth test on
    // the crosshair would be hidden.
    glBegin(GL_QUADS);
    glColor3f(0.5f, 0.5f, 0.5f);
    glVertex3f(5, -5, -5);
    glVertex3f(5, 5, -5);
    glVertex3f(5, 5, 5);
    glVertex3f(5, -5, 5);
    glEnd();
    setFixedGlState(); // lighting, texturing and depth test on, as the game has them

    // A black texture bound: the lines would come out black if texturing stayed on.
    GLuint black = 0;
    const GLubyte texel[4] = {0, 0, 0, 255};
    glGenTextures(1, &black);
    glBindTexture(GL_TEXTURE_2D, black);
    // The default filter wants mipmaps. With only level 0 the texture would be incomplete and
    // OpenGL would draw as if texturing were off, so the test could not notice texturing left on.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);

    craft.drawCrosshair();
    // drawCrosshair() does not restore these two states; whatever is drawn after it has to set
    // what it needs.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    int x = 0, y = 0;
    project(Vector3(10, 0, 0), x, y);
    EXPECT_TRUE(yellowNear(x, y)) << readPixel(x, y);
    int armX = 0, armY = 0;
    // At 11 units from the eye one unit covers about 6.9 pixels here, so 0.8 lands some 5.5 pixels
    // to the right, enough to pass the check for more than 4.
    project(Vector3(10, 0, 0.8f), armX, armY); // along the world-z arm: screen right
    EXPECT_GT(armX, x + 4);
    EXPECT_TRUE(yellowNear(armX, armY)) << readPixel(armX, armY);
    project(Vector3(10, 0.8f, 0), armX, armY); // the world-y arm: screen up
    EXPECT_TRUE(yellowNear(armX, armY)) << readPixel(armX, armY);
    // 20 pixels away on the diagonal is clear of both arms. The wall's 0.5 is 127.5 out of 255,
    // hence 128 with a tolerance.
    EXPECT_TRUE(nearColour(readPixel(x + 20, y + 20), {128, 128, 128, 255}, 4))
        << "the wall around it " << readPixel(x + 20, y + 20);
    glDeleteTextures(1, &black);
}

TEST(Crosshair, DrawnForADeadCraftToo) {
    EglContext gl(kSize, kSize);
    ASSERT_TRUE(gl.ok());
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(0, 0, 0), Vector3(0, 0, -1));
    Camera camera(&craft);
    craft.die();
    startFrame();
    camera.apply();
    craft.drawCrosshair();
    int x = 0, y = 0;
    project(Vector3(0, 0, -10), x, y);
    EXPECT_TRUE(yellowNear(x, y)) << readPixel(x, y);
}

TEST(Cockpit, MeshBelowAndAheadOfTheEyeEvenWhenCulled) {
    EglContext gl(kSize, kSize);
    ASSERT_TRUE(gl.ok());
    FlightWorld world;
    NoseSquare hull;
    hull.compile();
    struct Case {
        bool culled, alive, visible, drawn;
        const char* what;
    } cases[] = {
        {false, true, true, true, "in view"},
        {true, true, true, true, "culled: the cockpit is drawn all the same"},
        {false, false, true, false, "dead: nothing"},
        {false, true, false, false, "hidden: nothing"},
    };
    for (const Case& c : cases) {
        // A new craft for each case, because die() changes it. With the translation below, its
        // world position falls at (50, 20, 3) in eye space, behind the eye, so green in the middle
        // can only come from a mesh placed relative to the eye.
        LocalPlayer craft(&hull, Vector3(100, 0, 0), Vector3(1, 0, 0));
        craft.colour = {0, 1, 0};
        startFrame();
        glDisable(GL_LIGHTING);
        glTranslatef(-50, 20, 3); // a view that has nothing to do with the cockpit
        gFrustum.extract();
        craft.cull(gFrustum);
        // Replaces the answer cull() has just given, so that the case alone decides the flag.
        craft.culled = c.culled;
        if (!c.alive)
            craft.die();
        craft.visible = c.visible;
        craft.draw();
        // The square, 0.8 ahead and 0.4 down, fills the view up to 0.6 above the eye line:
        // the middle is covered, the top rows are not.
        const Rgba middle = readPixel(kSize / 2, kSize / 2);
        // The square's top edge is 0.6 up at a distance of 0.8, a slope of 0.75 against the view's
        // limit of tan 40 degrees = 0.84. That is about 57 pixels above the middle, row 121, so
        // row 125 in the next check stays black.
        EXPECT_EQ(nearColour(middle, {0, 255, 0, 255}, 4), c.drawn) << c.what << " " << middle;
        EXPECT_TRUE(nearColour(readPixel(kSize / 2, kSize - 3), kBlack)) << c.what;
        GLfloat matrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        // Element 12 is the x translation set above; any other value would mean that draw() left
        // its own matrix behind.
        EXPECT_FLOAT_EQ(matrix[12], -50) << "the view is given back";
    }
}

TEST(ShotsDrawn, FaceTheCameraAndNeedOne) {
    EglContext gl(kSize, kSize);
    ASSERT_TRUE(gl.ok());
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    Camera camera(&craft);
    // The shot is at the eye's height of 0.5 and straight ahead, so it is drawn over the middle
    // pixel. Both rounds draw this one shot.
    addProjectile(new Projectile(0, Vector3(5, 0.5f, 0), 0.2f, &craft));

    for (bool withCamera : {false, true}) {
        // The view comes from the local camera in both rounds; only the global pointer changes, so
        // a difference in the picture is due to that alone.
        gCamera = withCamera ? &camera : nullptr;
        startFrame();
        camera.apply();
        glDisable(GL_LIGHTING);
        glDepthMask(GL_FALSE);
        drawProjectiles();
        // glClear obeys the depth mask, so writing is turned on again before the next round clears
        // its frame.
        glDepthMask(GL_TRUE);
        const Rgba middle = readPixel(kSize / 2, kSize / 2);
        EXPECT_EQ(nearColour(middle, {255, 255, 255, 255}, 8), withCamera) << middle;
    }
}
