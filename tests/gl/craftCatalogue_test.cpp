// SPDX-License-Identifier: MIT
// craftCatalogue_test.cpp -- the ship catalogue read into gCraftModels, in a private game folder
#include "assets/Spacecraft.h"
#include "assets/craftCatalogue.h"
#include "assets/textureCache.h"
#include "shell/globals.h"
#include "tests/support/EglContext.h"
#include "tests/support/TempDir.h"
#include "tests/support/meshFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

// A game folder with three ship models (cubes of side 2, 4 and 8) and the hull image, made the
// working directory while the test runs, as the game's relative paths need.
class CatalogueTest : public ::testing::Test {
  protected:
    // As a member, the context outlives TearDown(), so it still exists while clearCrafts() deletes
    // crafts that have display lists.
    EglContext gl{16, 16};
    TempDir dir;
    // Stays empty until SetUp() has recorded the directory. TearDown() takes an empty string to
    // mean that the working directory was never changed.
    std::string previousDir;

    // A failed ASSERT leaves SetUp() at once and the test body is not run, but TearDown() still
    // is, so it has to cope with a half-made fixture.
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        ASSERT_TRUE(dir.ok());
        // This cube is off the origin on purpose: it spans 0 to 2 in x, so its centroid is (1, 0,
        // 0), which the yaw test relies on when it follows a corner through the draw matrix.
        ASSERT_TRUE(
            writeBytes(dir.path("Models/a.3ds"), meshFileBytes({boxMesh({0, -1, -1}, {2, 1, 1})})));
        ASSERT_TRUE(
            writeBytes(dir.path("Models/b.3ds"), meshFileBytes({boxMesh({0, 0, 0}, {4, 4, 4})})));
        ASSERT_TRUE(
            writeBytes(dir.path("Models/c.3ds"), meshFileBytes({boxMesh({0, 0, 0}, {8, 8, 8})})));
        ASSERT_TRUE(writeBytes(dir.path(kHullTexturePath), hullImage()));
        // With a null buffer getcwd allocates the string itself, which is why it is freed here. If
        // it fails, "." stands in, since a std::string cannot be built from null.
        char* cwd = getcwd(nullptr, 0);
        previousDir = cwd ? cwd : ".";
        std::free(cwd);
        ASSERT_EQ(chdir(dir.path("").c_str()), 0);
        gTextureCache.erase(kHullTexturePath); // a hull loaded by an earlier test would hide ours
        clearCrafts();
    }
    void TearDown() override {
        clearCrafts();
        gTextureCache.erase(kHullTexturePath);
        if (!previousDir.empty()) {
            EXPECT_EQ(chdir(previousDir.c_str()), 0);
        }
    }

    // Walks the whole array rather than the first gCraftCount slots, so a wrong count cannot leave
    // a craft behind. Deleting null does nothing and each slot is nulled, so calling it twice in a
    // row is harmless, as happens when a test clears before TearDown() does.
    static void clearCrafts() {
        for (Spacecraft*& craft : gCraftModels) {
            delete craft;
            craft = nullptr;
        }
        gCraftCount = 0;
    }

    // Writes the catalogue, loads it and returns what the loader wrote to standard error.
    std::string load(const std::string& catalogue) {
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // The file is written by its full path and loaded by its relative one; both name the same
        // file only because SetUp() changed the working directory.
        EXPECT_TRUE(writeBytes(dir.path(kCraftCataloguePath), catalogue));
        testing::internal::CaptureStderr();
        loadCraftCatalogue(kCraftCataloguePath);
        return testing::internal::GetCapturedStderr();
    }

    // A 2 x 2 true-colour TGA.
    static std::string hullImage() {
        // The list form keeps the zero bytes, whereas a string literal would end at the first one.
        // The 12 bytes added below are the pixels: 2 x 2 of three bytes each.
        std::string tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
        return tga + std::string(12, '\x80');
    }
};

// std::to_string writes six decimals, so 10 becomes "10.000000". The tests pass small whole yaws,
// which survive the trip through text exactly and can be compared with EXPECT_EQ.
std::string shipLine(const char* model, float yaw) {
    return std::string(model) + " " + std::to_string(yaw) + " 0.5 -0.1 0.2 0.5 -0.1 -0.2\n";
}

} // namespace

TEST_F(CatalogueTest, MakesOneShipPerShipLineInLineOrder) {
    std::string twelve, commentedTwelve;
    std::vector<float> firstTen;
    for (int i = 1; i <= 12; ++i) {
        twelve += shipLine("Models/a.3ds", float(i));
        commentedTwelve += (i % 4 == 1 ? "# wing " + std::to_string(i) + "\n" : std::string()) +
                           shipLine("Models/b.3ds", float(i));
        if (i <= 10)
            firstTen.push_back(float(i));
    }
    const std::string longComment = " " + std::string(1100, 'x'); // two more pieces
    struct Case {
        const char* what;
        std::string catalogue;
        std::vector<float> yaws;    // of ships 0, 1, ...
        std::vector<float> extents; // of their models
        // Numbers count from 1 and include blank and comment lines. Ships beyond the tenth are
        // dropped without a message, so the twelve-line case expects none.
        std::vector<int> skipped;   // line numbers reported on standard error
    } cases[] = {
        {"three lines",
         shipLine("Models/a.3ds", 10) + shipLine("Models/b.3ds", 20) + shipLine("Models/c.3ds", 30),
         {10, 20, 30},
         {2, 4, 8},
         {}},
        {"twelve lines: the first ten", twelve, firstTen, std::vector<float>(10, 2), {}},
        {"comments do not count as ships",
         commentedTwelve,
         firstTen,
         std::vector<float>(10, 4),
         {1, 6, 11}},
        {"empty", "", {}, {}, {}},
        {"blank, comment and truncated lines are skipped",
         "# the fleet\n\nModels/c.3ds 5 1 2 3 4 5 6\n   \t\nModels/a.3ds 6 1 2\n" +
             shipLine("Models/b.3ds", 7),
         {5, 7},
         {8, 4},
         {1, 2, 4, 5}},
        {"last line without a newline, CRLF ends",
         "Models/b.3ds 1 0 0 0 0 0 0\r\nModels/a.3ds 2 0 0 0 0 0 0",
         {1, 2},
         {4, 2},
         {}},
        // The comment's first piece is skipped with the rest of the line: one skip line.
        {"a long line is read in pieces that keep its number",
         "Models/a.3ds 1 0 0 0 0 0 0" + longComment + "\n" + shipLine("Models/c.3ds", 2),
         {1, 2},
         {2, 8},
         {1}},
    };
    for (const Case& c : cases) {
        const std::string messages = load(c.catalogue);
        // Must be an ASSERT: the loop below indexes yaws and extents by gCraftCount, and a larger
        // count would read past their ends.
        ASSERT_EQ(gCraftCount, int(c.yaws.size())) << c.what << "\n" << messages;
        // The hull is looked up for the empty catalogue too, and at() throws if the loader did not
        // cache it. The cache is not cleared between cases, so later ones may find the hull of the
        // first.
        const auto hull = static_cast<int32_t>(gTextureCache.at(kHullTexturePath));
        for (int i = 0; i < gCraftCount; ++i) {
            const Spacecraft* craft = gCraftModels[i];
            ASSERT_NE(craft, nullptr) << c.what;
            EXPECT_EQ(craft->yaw, c.yaws[i]) << c.what << " ship " << i;
            EXPECT_EQ(craft->extent, c.extents[i]) << c.what << " ship " << i;
            EXPECT_EQ(craft->size, 1) << c.what;
            EXPECT_EQ(craft->texture, hull) << c.what;
            EXPECT_TRUE(glIsList(craft->displayList)) << c.what;
        }
        // Slots past the count have to be null, not merely unused.
        for (int i = gCraftCount; i < kMaxCraftTypes; ++i)
            EXPECT_EQ(gCraftModels[i], nullptr) << c.what;

        std::string expected;
        for (int line : c.skipped)
            expected += std::string(kCraftCataloguePath) + ":" + std::to_string(line) +
                        ": not a ship line (a model path and seven numbers), skipped\n";
        // Anything printed before the first mention of the catalogue is ignored; from there on the
        // text must match to its last character, so a surplus or repeated message fails. The npos
        // check is needed because substr(npos) would throw.
        const size_t start = messages.find(kCraftCataloguePath);
        EXPECT_EQ(start == std::string::npos ? "" : messages.substr(start), expected) << c.what;
        // The fixture clears only around a whole test, so each case has to leave the array empty
        // for the next.
        clearCrafts();
    }
}

TEST_F(CatalogueTest, YawAndMountsAreTheLinesNumbersExactly) {
    // The same seven numbers in plain and in exponent notation, which must give identical floats.
    const std::string lines[] = {
        "Models/a.3ds 90 0.5 -0.1 0.2 0.5 -0.1 -0.2\n",
        "Models/a.3ds 9e1 5e-1 -1e-1 2e-1 5E-1 -1.0e-1 -2e-1\n",
    };
    for (const std::string& line : lines) {
        load(line);
        ASSERT_EQ(gCraftCount, 1) << line;
        Geometry* shape = gCraftModels[0]; // as a Player holds it
        auto* craft = dynamic_cast<Spacecraft*>(shape);
        ASSERT_NE(craft, nullptr);
        EXPECT_EQ(craft->yaw, 90.0f) << line;
        EXPECT_EQ(craft->mountA, Vector3(0.5f, -0.1f, 0.2f)) << line;
        EXPECT_EQ(craft->mountB, Vector3(0.5f, -0.1f, -0.2f)) << line;

        // Turned 90 degrees about +Y: the file's +X (a half unit from the centroid at size 1)
        // ends up along -Z.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // draw() leaves its transform on the model-view matrix, which is read back below.
        craft->draw();
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        const Vector3 p(2, 0, 0); // the centroid is (1, 0, 0), the extent 2
        // OpenGL stores matrices by column, so x' = m[0] * x + m[12]; the y and z terms drop out
        // because p has neither. Taking off the centroid gives (1, 0, 0), dividing by the extent 2
        // gives (0.5, 0, 0), and the quarter turn makes it (0, 0, -0.5).
        EXPECT_NEAR(m[0] * p.x + m[12], 0, 1e-6f) << line;
        EXPECT_NEAR(m[1] * p.x + m[13], 0, 1e-6f) << line;
        EXPECT_NEAR(m[2] * p.x + m[14], -0.5f, 1e-6f) << line;
        clearCrafts();
    }
}

TEST_F(CatalogueTest, EmptyCatalogueStillLoadsTheHullTexture) {
    load("");
    EXPECT_EQ(gCraftCount, 0);
    // Checked first because at() on the next line throws for a missing key.
    ASSERT_EQ(gTextureCache.count(kHullTexturePath), 1u);
    EXPECT_TRUE(glIsTexture(gTextureCache.at(kHullTexturePath)));
}

TEST_F(CatalogueTest, MissingHullTextureGivesTextureZero) {
    // The relative path names the copy in the temporary folder. SetUp() has already dropped the
    // cached hull, so the loader has to go to the file.
    ASSERT_EQ(unlink(kHullTexturePath), 0);
    const std::string messages = load(shipLine("Models/a.3ds", 0));
    EXPECT_NE(messages.find("Could not load texture file Images/titanium.tga!!"), std::string::npos)
        << messages;
    ASSERT_EQ(gCraftCount, 1);
    EXPECT_EQ(gCraftModels[0]->texture, 0);
}

TEST_F(CatalogueTest, MissingModelStillMakesAnEmptyCraft) {
    NoDialogs quiet;
    const std::string messages = load(shipLine("Models/gone.3ds", 0) + shipLine("Models/c.3ds", 0));
    EXPECT_NE(messages.find("Models/gone.3ds"), std::string::npos) << messages;
    ASSERT_EQ(gCraftCount, 2);
    // The failed model keeps its slot, so the next ship is still number 1 and ship numbers go on
    // matching the catalogue's order. The 8 vertices below are the corners of the cube.
    EXPECT_EQ(gCraftModels[0]->vertexTotal, 0u);
    EXPECT_EQ(gCraftModels[1]->vertexTotal, 8u);
}
