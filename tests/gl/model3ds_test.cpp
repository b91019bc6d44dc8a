// SPDX-License-Identifier: MIT
// model3ds_test.cpp -- how .3ds models are measured, scaled, turned and drawn, through real GL
#include "assets/Model3ds.h"
#include "assets/textureCache.h"
#include "scene/BoundingSphere.h"
#include "shell/frameState.h"
#include "shell/glSetup.h"
#include "view/drawMode.h"
#include "tests/support/EglContext.h"
#include "tests/support/TempDir.h"
#include "tests/support/meshFile.h"
#include "tests/support/paths.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Writes meshes as a .3ds file in dir and builds the model on it.
std::unique_ptr<Model3ds> makeModel(const TempDir& dir, const std::vector<TestMesh>& meshes,
                                    float yaw, float size, int32_t texture = -1,
                                    bool withMaterial = false) {
    // The counter gives each call its own file name, so models built in the same directory don't
    // overwrite each other's file. It keeps counting for the life of the process, across tests.
    static int serial = 0;
    const std::string name = "model" + std::to_string(serial++) + ".3ds";
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so can't
    // be used in a function that returns one. After a failed write the model is still built, on
    // whatever is at that path.
    EXPECT_TRUE(writeBytes(dir.path(name), meshFileBytes(meshes, withMaterial)));
    return std::make_unique<Model3ds>(dir.path(name).c_str(), yaw, size, texture);
}

// The model-view matrix the model's display list leaves behind, starting from the identity:
// exactly the transform every vertex of the model is drawn with.
std::array<float, 16> drawnTransform(Model3ds& model) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The call is deliberately not wrapped in glPushMatrix and glPopMatrix: the result depends on
    // the list leaving its transform on the matrix stack. If the list restored the matrix itself,
    // the identity would come back here.
    model.draw();
    std::array<float, 16> m;
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    glLoadIdentity();
    return m;
}

// The fourth row is not evaluated, which holds for matrices made of moves, turns and scales. A
// projection matrix would also need a divide by w.
Vector3 transformPoint(const std::array<float, 16>& m, const Vector3& p) { // column-major, w = 1
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// The tolerance is absolute, so it suits the coordinates of a few units used in these tests; float
// rounding alone would exceed it for values in the hundreds.
void expectNear(const Vector3& got, const Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// One vertex as GL's feedback mode reports it: window position and texture coordinate.
struct FedVertex {
    float x, y, z, s, t;
};
using FedTriangle = std::array<FedVertex, 3>;

// Runs draw in feedback mode and returns the triangles GL would have rasterised, in order.
// The view maps x and y from -32..32 onto the 64-pixel viewport, so window = world + 32.
// World z comes back as window depth: -100..100 onto 1..0.
std::vector<FedTriangle> feedbackTriangles(const std::function<void()>& draw,
                                           size_t maxTriangles = 2000) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The model must fit inside these bounds. GL clips before it writes feedback, so a triangle
    // crossing an edge could come back with more than three corners, and one wholly outside would
    // not come back at all.
    glOrtho(-32, 32, -32, 32, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // One triangle takes a token, a corner count and three corners of 11 floats, 35 in all; the
    // default of 2000 triangles reserves 70000. If the buffer is too small glRenderMode returns a
    // negative count, the parsing loop never runs and the result is empty.
    std::vector<GLfloat> buffer(maxTriangles * (2 + 3 * 11));
    // The buffer has to be handed over before feedback mode is entered; GL rejects the call while
    // that mode is active.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    setFastDrawing(false); // every recorded triangle, none culled
    draw();
    // Fast drawing is switched on, not put back to what it was. A test that needs it off must set
    // that again after calling here.
    setFastDrawing(true);
    // Leaving feedback mode is what yields the number of floats written, so the buffer can't be
    // parsed before this call.
    const GLint used = glRenderMode(GL_RENDER);
    glLoadIdentity();

    std::vector<FedTriangle> triangles;
    // The texture coordinate starts after 3 + 4 floats, which is why s and t are read at offsets 7
    // and 8 below. Changing the feedback type means changing this constant, those offsets and the
    // buffer size together.
    constexpr int kValues = 3 + 4 + 4; // position, RGBA colour, texture coordinate
    for (GLint i = 0; i < used;) {
        const auto token = static_cast<GLint>(buffer[i++]);
        EXPECT_EQ(token, GL_POLYGON_TOKEN);
        // The length of a record depends on its token, so after an unexpected one there is no
        // telling where the next begins and parsing stops.
        if (token != GL_POLYGON_TOKEN)
            break;
        const auto corners = static_cast<GLint>(buffer[i++]);
        EXPECT_EQ(corners, 3);
        FedTriangle triangle{};
        // The index advances for every corner reported, even those beyond the third that are not
        // stored, so the next read lands on a token again.
        for (GLint c = 0; c < corners; ++c, i += kValues)
            if (c < 3)
                triangle[c] = {buffer[i], buffer[i + 1], buffer[i + 2], buffer[i + 7],
                               buffer[i + 8]};
        triangles.push_back(triangle);
    }
    return triangles;
}

// Looser than expectNear because it compares window coordinates, which have been through the
// projection and viewport and sit around 32 rather than around 0.
bool near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

// createVolume hands over a new object that the caller must delete, hence the unique_ptr. If the
// volume is not a sphere the result is NAN, which compares equal to nothing, so the caller's own
// checks fail as well.
float sphereRadius(Model3ds& model) {
    std::unique_ptr<BoundingVolume> volume(model.createVolume());
    auto* sphere = dynamic_cast<BoundingSphere*>(volume.get());
    EXPECT_NE(sphere, nullptr);
    EXPECT_FALSE(volume->show);
    return sphere ? sphere->radius : NAN;
}

} // namespace

// Each case checks the measured fields first and then the transform GL really applies, so a wrong
// order of centring, scaling and turning shows even when the fields are right. For the first case
// the probe (4, 3, 3) less the centroid (3, 1, -2) is (1, 2, 5), and scale 5 / 10 = 0.5 makes it
// (0.5, 1, 2.5).
TEST(Model3dsMeasure, ScalesTheLargestSideToSizeAndTurnsAboutTheCentroid) {
    EglContext gl;
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    // A 2 x 4 x 10 box around (3, 1, -2), and a 4 x 2 x 2 one around (2, 0, 0).
    const TestMesh box = boxMesh({2, -1, -7}, {4, 3, 3});
    // The long side lies along x, so a quarter turn is easy to see. Half sides of 2, 1 and 1 give
    // the radius sqrt(4 + 1 + 1) = sqrt(6) in the cases below.
    const TestMesh rod = boxMesh({0, -1, -1}, {4, 1, 1});
    struct Case {
        const char* what;
        TestMesh mesh;
        float yaw, size;
        // The extent and modelRadius are in the file's units, before scaling; scale is the
        // requested size divided by the extent. Sizes of zero or less count as 1, so the extent of
        // 10 gives 0.1.
        float extent, scale, modelRadius;
        Vector3 centroid;
        Vector3 probe, drawnAt; // a point in the file's space, and where the model draws it
    } cases[] = {
        {"2x4x10 box at size 5",
         box,
         0,
         5,
         10,
         0.5f,
         std::sqrt(30.0f),
         {3, 1, -2},
         {4, 3, 3},
         {0.5f, 1, 2.5f}},
        {"size -3 behaves as 1",
         box,
         0,
         -3,
         10,
         0.1f,
         std::sqrt(30.0f),
         {3, 1, -2},
         {4, 3, 3},
         {0.1f, 0.2f, 0.5f}},
        {"size 0 behaves as 1",
         box,
         0,
         0,
         10,
         0.1f,
         std::sqrt(30.0f),
         {3, 1, -2},
         {3, 1, 3},
         {0, 0, 0.5f}},
        {"yaw 90 puts the file's +X along -Z",
         rod,
         90,
         4,
         4,
         1,
         std::sqrt(6.0f),
         {2, 0, 0},
         {4, 0, 0},
         {0, 0, -2}},
        {"yaw 90 puts the file's +Z along +X",
         rod,
         90,
         4,
         4,
         1,
         std::sqrt(6.0f),
         {2, 0, 0},
         {2, 0, 1},
         {1, 0, 0}},
        {"yaw -90 with size 8",
         rod,
         -90,
         8,
         4,
         2,
         std::sqrt(6.0f),
         {2, 0, 0},
         {4, 1, 0},
         {0, 2, 4}},
    };
    for (Case& c : cases) {
        auto model = makeModel(dir, {c.mesh}, c.yaw, c.size);
        EXPECT_EQ(model->vertexTotal, 8u) << c.what;
        EXPECT_FLOAT_EQ(model->extent, c.extent) << c.what;
        EXPECT_FLOAT_EQ(model->scale(), c.scale) << c.what;
        EXPECT_FLOAT_EQ(model->modelRadius, c.modelRadius) << c.what;
        expectNear(model->centroid, c.centroid, c.what);
        // The stored size is the corrected one, so it is positive even for the cases that pass 0
        // and -3.
        EXPECT_GT(model->size, 0) << c.what;
        // The volume is in drawn units: for the box at size 5 that is 0.5 * sqrt(30), about 2.74.
        EXPECT_FLOAT_EQ(sphereRadius(*model), c.scale * c.modelRadius) << c.what;

        const auto m = drawnTransform(*model);
        expectNear(transformPoint(m, c.probe), c.drawnAt, c.what);
        // The corners of a box lie exactly on its sphere, so the bound carries a factor just above
        // 1 to absorb rounding.
        for (const Vector3& v : c.mesh.vertices) // the sphere encloses every drawn corner
            EXPECT_LE(length(transformPoint(m, v)), sphereRadius(*model) * 1.00001f) << c.what;
    }
}

TEST(Model3dsMeasure, TwoMeshesShareOneCentroid) {
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    // Cubes of side 2 at x 0..2 and 10..12: the common centroid is (6, 1, 1), the extent 12.
    auto model =
        makeModel(dir, {boxMesh({0, 0, 0}, {2, 2, 2}), boxMesh({10, 0, 0}, {12, 2, 2})}, 0, 12);
    EXPECT_EQ(model->vertexTotal, 16u);
    expectNear(model->centroid, {6, 1, 1}, "centroid");
    EXPECT_FLOAT_EQ(model->extent, 12);

    // Size equals extent, so the scale is 1 and window x is file x - 6 + 32: the first cube's
    // sides land at 26 and 28, the second's at 36 and 38. Were each mesh centred on its own, both
    // would land at 31 and 33.
    const auto triangles = feedbackTriangles([&] { model->draw(); });
    ASSERT_EQ(triangles.size(), 24u);
    for (size_t i = 0; i < triangles.size(); ++i)
        for (const FedVertex& v : triangles[i]) {
            const bool first = i < 12; // the first mesh's triangles come first
            EXPECT_TRUE(first ? (near(v.x, 26) || near(v.x, 28)) : (near(v.x, 36) || near(v.x, 38)))
                << "triangle " << i << " x " << v.x;
            EXPECT_TRUE(near(v.y, 31) || near(v.y, 33)) << "triangle " << i << " y " << v.y;
        }
}

// The cube has side 2 around x = 10 and is asked for at size 1, so it should cover -0.5 to 0.5 on
// each axis. At 16 pixels a unit that is pixels 24 to 40: the samples at 25 and 38 fall just
// inside, those at 22 and 42 just outside.
TEST(Model3dsDraw, OffCentreCubeIsDrawnCentredWithTheRequestedSide) {
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    auto model = makeModel(dir, {boxMesh({9, -1, -1}, {11, 1, 1})}, 0, 1);

    // Orthographic, 16 pixels a unit, the object's position at the viewport's centre.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, 0.1, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -5);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    // Drawing leaves the model's own transform on the matrix, so the caller saves and restores
    // around it.
    glPushMatrix();
    model->draw();
    glPopMatrix();

    const Rgba white{255, 255, 255, 255}, black{0, 0, 0, 255};
    for (auto [x, y] : {std::pair{32, 32}, {25, 25}, {38, 38}, {25, 38}, {38, 25}})
        EXPECT_TRUE(nearColour(readPixel(x, y), white)) << x << "," << y << readPixel(x, y);
    for (auto [x, y] : {std::pair{22, 32}, {42, 32}, {32, 22}, {32, 42}, {60, 32}})
        EXPECT_TRUE(nearColour(readPixel(x, y), black)) << x << "," << y << readPixel(x, y);
}

TEST(Model3dsDraw, TexturedTrianglesCarryTheFixedCornersAndBindTheTexture) {
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    GLuint names[2];
    glGenTextures(2, names);
    const auto hull = static_cast<int32_t>(names[0]);
    // Side 4 drawn at size 20 puts the corners about 17.3 from the centre, well within the view's
    // 32 at any yaw, so no triangle is clipped.
    auto model = makeModel(dir, {boxMesh({0, 0, 0}, {4, 4, 4})}, 30, 20, hull);

    // Texturing is off and a different texture is bound beforehand, so the checks after the draw
    // pass only if the model itself changes both.
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, names[1]);
    const auto triangles = feedbackTriangles([&] { model->draw(); });
    ASSERT_EQ(triangles.size(), 12u);
    // Every triangle gets the same three coordinates whatever its place on the model. Both 0 and 1
    // are exact in float, which allows EXPECT_EQ.
    const float corners[3][2] = {{0, 0}, {0, 1}, {1, 0}};
    for (const FedTriangle& triangle : triangles)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(triangle[c].s, corners[c][0]) << "corner " << c;
            EXPECT_EQ(triangle[c].t, corners[c][1]) << "corner " << c;
        }
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, hull);
}

TEST(Model3dsDraw, NoTextureRecordsNoCoordinatesAndLeavesTextureStateAlone) {
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    auto model = makeModel(dir, {boxMesh({0, 0, 0}, {4, 4, 4})}, 0, 20, -1);
    GLuint other;
    glGenTextures(1, &other);

    // Both starting states are tried, since a draw that forced texturing on or off would go
    // unnoticed in one of them. The coordinate 0.25, 0.75 matches none of the fixed corners a
    // textured model uses.
    for (bool enabled : {false, true}) {
        enabled ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, other);
        glTexCoord2f(0.25f, 0.75f); // what every vertex keeps when the list sets none
        const auto triangles = feedbackTriangles([&] { model->draw(); });
        ASSERT_EQ(triangles.size(), 12u);
        for (const FedTriangle& triangle : triangles)
            for (const FedVertex& v : triangle) {
                EXPECT_EQ(v.s, 0.25f);
                EXPECT_EQ(v.t, 0.75f);
            }
        EXPECT_EQ(static_cast<bool>(glIsEnabled(GL_TEXTURE_2D)), enabled);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, static_cast<GLint>(other));
    }
}

TEST(Model3dsDegenerate, CoincidentVerticesGiveAFiniteScaleAndAPointSphere) {
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    // A single vertex and no faces: there is something to measure but nothing to draw.
    TestMesh point{{{5, 5, 5}}, {}};
    TestMesh collapsed{{{5, 5, 5}, {5, 5, 5}, {5, 5, 5}}, {{0, 1, 2}}};
    // The extent of 1e-44 is above zero, so a test for zero alone would not catch it: 3 / 1e-44 is
    // far beyond the largest float, about 3.4e38, and would become infinity.
    TestMesh tiny{{{0, 0, 0}, {1e-44f, 0, 0}, {0, 0, 0}}, {{0, 1, 2}}}; // size / extent overflows
    for (const TestMesh& mesh : {point, collapsed, tiny}) {
        auto model = makeModel(dir, {mesh}, 45, 3);
        EXPECT_TRUE(std::isfinite(model->scale()));
        EXPECT_FLOAT_EQ(sphereRadius(*model), model->scale() * model->modelRadius);
        EXPECT_TRUE(std::isfinite(sphereRadius(*model)));
        // An infinite or NaN scale would spread into the matrix here, and from there into every
        // vertex.
        for (float value : drawnTransform(*model))
            EXPECT_TRUE(std::isfinite(value));
        // The number of triangles is not checked, only that whatever comes back has finite
        // positions.
        for (const FedTriangle& triangle : feedbackTriangles([&] { model->draw(); }))
            for (const FedVertex& v : triangle) // drawn at the object's position
                EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    // Three equal vertices average to exactly their own position, so the extent and radius are
    // exactly 0 and can be compared without tolerance.
    auto model = makeModel(dir, {collapsed}, 0, 3);
    EXPECT_EQ(model->extent, 0);
    EXPECT_EQ(sphereRadius(*model), 0);
}

TEST(Model3dsDegenerate, UnreadableFileGivesAnEmptyModelThatDrawsNothing) {
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    NoDialogs quiet;
    ASSERT_TRUE(writeBytes(dir.path("text.3ds"), "invalid 3ds file"));
    // Two ways to fail: a file that can't be opened, and one that opens but does not hold a model.
    const std::string paths[] = {dir.path("missing.3ds"), dir.path("text.3ds")};
    for (const std::string& path : paths) {
        // The capture spans only the constructor, so the message has to come from loading and must
        // name the path.
        testing::internal::CaptureStderr();
        Model3ds model(path.c_str(), 30, 2, 7);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find(path), std::string::npos) << messages; // the reader said so
        EXPECT_EQ(model.vertexTotal, 0u);
        EXPECT_EQ(model.centroid, Vector3(0, 0, 0));
        EXPECT_EQ(model.modelRadius, 0);
        EXPECT_EQ(sphereRadius(model), 0);
        // Even an empty model owns a valid display list, so it can be drawn like any other.
        EXPECT_TRUE(glIsList(model.displayList));
        EXPECT_TRUE(feedbackTriangles([&] { model.draw(); }).empty());
    }
}

TEST(Model3dsLoad, DropsTheMaterialsAndKeepsTheMeshes) {
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    auto model = makeModel(dir, {boxMesh({0, 0, 0}, {1, 1, 1})}, 0, 1, -1, true);
    // The count and the vector are stored separately, so both are checked, here and for the
    // meshes.
    EXPECT_EQ(model->scene.materialCount, 0);
    EXPECT_TRUE(model->scene.materials.empty());
    EXPECT_EQ(model->scene.meshCount, 1);
    EXPECT_EQ(model->scene.meshes.size(), 1u);
}

TEST(Model3dsLoad, FacesNamingMissingVerticesAreLeftOut) {
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    // The valid indices are 0 to 2. The second face names 3, one past the end, and the third names
    // 65535, the largest 16-bit index, in its first corner; only the first face survives.
    TestMesh mesh{{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, {{0, 1, 2}, {0, 1, 3}, {65535, 1, 2}}};
    NoDialogs quiet; // the reader names the two faces it leaves out
    auto model = makeModel(dir, {mesh}, 0, 4);
    EXPECT_EQ(feedbackTriangles([&] { model->draw(); }).size(), 1u);
}

TEST(Model3dsFixtures, RealModelsFitTheirSizeAndTheirSphere) {
    SKIP_WITHOUT_FIXTURES();
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    NoDialogs quiet; // two of the files are not models at all
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixturesDir() + "/3ds")) {
        // Lower-casing lets files named .3DS take part too.
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (extension != ".3ds")
            continue;
        ++models;
        const std::string path = entry.path().string();
        for (float yaw : {0.0f, 37.0f}) {
            testing::internal::CaptureStderr();
            Model3ds model(path.c_str(), yaw, 3, -1);
            // The captured text is dropped; loader messages about unusual files are of no interest
            // here.
            testing::internal::GetCapturedStderr();
            // The total serves twice: it sizes the feedback buffer and is the number of triangles
            // that must come back.
            size_t faces = 0;
            for (const Mesh3ds& mesh : model.scene.meshes)
                faces += mesh.faces.size();
            const float radius = sphereRadius(model);
            ASSERT_TRUE(std::isfinite(radius)) << path;
            // The bounds start inside out so that the first vertex replaces them; without
            // triangles they stay that way, which is why the side check below skips an empty
            // result.
            Vector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
            const auto triangles = feedbackTriangles([&] { model.draw(); }, faces);
            EXPECT_EQ(triangles.size(), faces) << path; // every triangle lies inside the view
            for (const FedTriangle& triangle : triangles)
                for (const FedVertex& v : triangle) {
                    // Undoes the mapping of feedbackTriangles: a depth of 0.5 is z = 0, and 0.48
                    // gives (1 - 0.96) * 100 = 4.
                    const Vector3 p(v.x - 32, v.y - 32, (1 - 2 * v.z) * 100);
                    EXPECT_LE(length(p), radius + 1e-3f) << path << " yaw " << yaw;
                    lo = Vector3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
                    hi = Vector3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
                }
            // Only the unturned model can be held to its size along the axes. A square of side 3
            // turned by 37 degrees spans 3 * (0.799 + 0.602), about 4.2.
            if (yaw == 0 && !triangles.empty()) { // the largest side drawn is at most the size
                const Vector3 side = hi - lo;
                EXPECT_LE(std::max({side.x, side.y, side.z}), 3 + 1e-3f) << path;
            }
        }
    }
    // Without this check a directory holding no models would let the test pass having tested
    // nothing.
    EXPECT_GT(models, 0);
}

// Feedback returns only what is left after culling: a closed box drawn on the fast path gives
// the six triangles that face the viewer, anything else all of its triangles (in wireframe, as
// three lines each).
TEST(Model3dsDraw, OnlyClosedModelsLoseTheirBackFacesAndNeverInWireframe) {
    EglContext gl;
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    const std::unique_ptr<Model3ds> box = makeModel(dir, {boxMesh({-1, -1, -1}, {1, 1, 1})}, 30, 8);
    TestMesh open = boxMesh({-1, -1, -1}, {1, 1, 1});
    open.faces.resize(10); // one side missing
    const std::unique_ptr<Model3ds> holed = makeModel(dir, {open}, 30, 8);
    // The expected counts below rest on these two flags, so the test stops here if either is
    // wrong.
    ASSERT_TRUE(box->closed);
    ASSERT_FALSE(holed->closed);

    struct Case {
        const char* name;
        Model3ds* model;
        bool fast, wireframe;
        int triangles;
    };
    const Case cases[] = {
        {"closed, fast path", box.get(), true, false, 6},
        {"closed, straightforward path", box.get(), false, false, 12},
        {"closed, fast path in wireframe", box.get(), true, true, 12},
        {"open, fast path", holed.get(), true, false, 10},
    };
    for (const Case& c : cases) {
        // Both switches are set for each case, so no case inherits them from the one before.
        // feedbackTriangles can't be used here because it turns fast drawing off itself.
        setFastDrawing(c.fast);
        setWireframe(c.wireframe);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-32, 32, -32, 32, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // With the yaw of 30 alone the top and bottom would be edge-on. The tilt brings one of
        // them into view, so three sides of two triangles each face the viewer: the 6 expected.
        glRotatef(20, 1, 0, 0);
        std::vector<GLfloat> buffer(4000);
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        c.model->draw();
        const GLint used = glRenderMode(GL_RENDER);
        int polygons = 0, lines = 0;
        for (GLint i = 0; i < used;) {
            const auto token = GLint(buffer[size_t(i++)]);
            if (token == GL_POLYGON_TOKEN) {
                ++polygons;
                // Steps over the corner count and three floats a corner, 1 + 9 for a triangle; the
                // token was already passed when it was read.
                i += 1 + 3 * GLint(buffer[size_t(i)]);
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                ++lines;
                // A line has no count, just two ends of three floats. The reset token marks a line
                // that restarts the stipple pattern and has the same layout.
                i += 2 * 3;
            } else {
                ADD_FAILURE() << c.name << ": feedback token " << token;
                break;
            }
        }
        // Wireframe draws each triangle as three lines, so 36 lines count as 12 triangles.
        EXPECT_EQ(polygons + lines / 3, c.triangles) << c.name;
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << c.name << ": culling is left off after";
    }
    // Put back the settings that the other tests expect, since the last case leaves its own in
    // force.
    setFastDrawing(true);
    setWireframe(false);
    glLoadIdentity();
}

// A hull (or sky) image with alpha below 255, a player's own 32-bit skin: it blends with what is
// behind it, as when blending was on for every pass. Such a texture takes every frame down the
// straightforward path, which keeps blending on; opaque images leave the fast path as it is.
TEST(Model3dsDraw, ATranslucentTextureBlendsWithWhatIsBehind) {
    EglContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    setFixedGlState();
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    // Builds a one-texel texture. The bytes run red, green, blue, so 0, 0, 255 is the blue looked
    // for at the end, and the depth decides whether an alpha byte follows.
    const auto texture = [](int depth, uint8_t alpha) {
        TgaImage image;
        image.width = image.height = 1;
        image.depth = depth;
        image.pixels =
            depth == 32 ? std::vector<uint8_t>{0, 0, 255, alpha} : std::vector<uint8_t>{0, 0, 255};
        return createTexture(image);
    };
    const uint32_t opaque24 = texture(24, 255), opaque32 = texture(32, 255),
                   translucent = texture(32, 128);
    EXPECT_FALSE(textureHasAlpha(opaque24));
    // A 32-bit image counts as having alpha only if some value is below 255; the channel alone is
    // not enough.
    EXPECT_FALSE(textureHasAlpha(opaque32));
    EXPECT_TRUE(textureHasAlpha(translucent));

    // The opaque model has to be built first, because building one with a translucent texture
    // turns fast drawing off and it stays off. All three textures exist by now, so creating a
    // translucent texture does not switch it; giving it to a model does.
    auto plain = makeModel(dir, {boxMesh({-1, -1, -1}, {1, 1, 1})}, 0, 4, int32_t(opaque32));
    EXPECT_TRUE(fastDrawing()) << "an opaque hull keeps the fast path";
    auto hull = makeModel(dir, {boxMesh({-1, -1, -1}, {1, 1, 1})}, 0, 4, int32_t(translucent));
    EXPECT_FALSE(fastDrawing());

    EXPECT_FALSE(beginFrameState()) << "the frame takes the straightforward path";
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glDisable(GL_LIGHTING); // the texel as it is, blended over red
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-4, 4, -4, 4, 0.1, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -5);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    hull->draw();
    endFrameState();
    const Rgba seen = readPixel(32, 32);
    // One layer at alpha 128 leaves red and blue near 127 each. If a back face is blended first,
    // two layers give red about 63 and blue about 192. The ranges accept both, but not an opaque
    // hull, which would leave no red.
    EXPECT_TRUE(seen.r > 40 && seen.r < 200 && seen.b > 100 && seen.g < 10)
        << "red behind, blue over it: " << seen;
}
