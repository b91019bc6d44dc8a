// SPDX-License-Identifier: MIT
// combatHud_test.cpp -- the fight's marks in pixels at the two window sizes players use: the
// markers at the edge, the brackets and the lead, the hit and kill marks, the arc of a hit taken,
// teams told apart by shape, and nothing at all without rivals
#include "flight/LocalPlayer.h"
#include "scene/worldGlobals.h"
#include "view/viewGlobals.h"
#include "match/rivals.h"
#include "tests/support/EglContext.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/pixels.h"
#include "tests/support/screenImage.h"
#include "view/GLFont.h"
#include "view/combatHud.h"
#include "view/hud.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Draws the fight's marks in a GL context and checks them as numbers and as pixels. sceneFor fills
// a CombatScene, layoutCombat turns it into brackets, edge markers and a crosshair position, and
// drawCombatLayout paints that layout on a window cleared to black, where findInk counts the
// pixels of a wanted colour inside a box. The context has to exist before the scene, because
// sceneFor reads its matrices back from GL. The shape test skips layoutCombat and makes its layout
// by hand, and the last test calls drawCombatHud, which takes no scene.
void clearToBlack() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The player's craft at the origin facing -z, the eye on it: the game's projection for a window.
CombatScene sceneFor(int width, int height) {
    CombatScene s;
    s.width = width;
    s.height = height;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Widening the width first avoids an integer division, which would give 1280 by 1024 an aspect
    // of 1 instead of 1.25.
    gluPerspective(80, double(width) / height, 0.1, 200);
    glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
    s.craftPosition = {0, 0, 0};
    s.craftForward = {0, 0, -1};
    s.craftRight = {1, 0, 0};
    s.craftUp = {0, 1, 0};
    s.shotSpeed = 30;
    return s;
}

bool ofTeam(const Rgba& c, int team) {
    // team indexes the table unchecked, so it must be a valid team number. Adding 0.5 before the
    // cut to int rounds to the nearest colour value.
    const TeamColour& t = gTeamColours[team];
    return nearColour(c, {int(t.r * 255 + 0.5f), int(t.g * 255 + 0.5f), int(t.b * 255 + 0.5f), 255},
                      40);
}

struct Size {
    int width, height;
};
const Size kSizes[] = {{1280, 1024}, {1920, 1080}};

class CombatHud : public testing::Test {
  protected:
    void TearDown() override {
        delete gHudFont;
        delete gHudBigFont;
        // Nulling both pointers lets this run twice: the first test calls it by hand at the end of
        // each window size, while that size's context still exists, and googletest calls it again
        // after the body. The second run then deletes null, which does nothing.
        gHudFont = gHudBigFont = nullptr;
    }
};

} // namespace

TEST_F(CombatHud, MarkersAtTheEdgeBracketsInReachAndALeadOnTheNearest) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        EglContext gl(size.width, size.height);
        ASSERT_TRUE(gl.ok());
        initHudFrom(0);
        CombatScene s = sceneFor(size.width, size.height);
        s.rivals = {{{5, 3, -30}, {6, 0, 0}, 1}, // ahead: blue, in reach, crossing right
                    {{0, 0, 40}, {}, 2},         // behind: green
                    {{100, 0, -10}, {}, 3},      // far right: white
                    {{0, 0, -150}, {}, 1}};      // ahead but beyond reach: nothing
        const CombatLayout layout = layoutCombat(s);
        ASSERT_EQ(layout.brackets.size(), 1u);
        // Edge markers come in the order of the rivals, so the green one behind is first and the
        // white one second. The fourth rival lies inside the view, so it gets no edge marker, and
        // at 150 units it gets no bracket either.
        ASSERT_EQ(layout.edges.size(), 2u);
        const Bracket& b = layout.brackets[0];
        // Pixels count from the lower left, as in OpenGL, so up and right are both larger. With an
        // 80 degree view 1024 pixels high, a rival 5 right, 3 up and 30 ahead projects to about
        // (742, 573), against a centre of (640, 512).
        EXPECT_GT(b.x, size.width / 2.0f);
        EXPECT_GT(b.y, size.height / 2.0f);
        EXPECT_NEAR(b.distance, std::sqrt(25.0f + 9 + 900), 0.01f);
        EXPECT_TRUE(b.lead);
        // A shot at 30 units a second needs about one second to cover the 30.6 units, and in that
        // time the rival moves some 6 units to the right.
        EXPECT_GT(b.leadX, b.x + 5) << "the lead lies ahead of the crossing rival";
        const EdgeMarker& behind = layout.edges[0];
        const EdgeMarker& right = layout.edges[1];
        EXPECT_NEAR(behind.y, kCombatHudBottom + kEdgeInset, 1) << "straight behind: the bottom";
        EXPECT_NEAR(right.x, size.width - kEdgeInset, 1) << "to the right: the right edge";
        // Only one marker carries a distance: the rival behind is 40 units away, the one to the
        // right about 100.
        EXPECT_TRUE(behind.showDistance) << "the nearest off-screen rival";
        EXPECT_FALSE(right.showDistance);

        clearToBlack();
        drawCombatLayout(s, layout);
        const ScreenImage image = readScreen(size.width, size.height);
        auto around = [&image](float x, float y, int r, int team) {
            return findInk(image, int(x) - r, int(y) - r, int(x) + r, int(y) + r,
                           [team](const Rgba& c) { return ofTeam(c, team); })
                .count;
        };
        EXPECT_GT(around(b.x, b.y, int(b.half) + 2, 1), 20) << "the blue bracket";
        EXPECT_GT(around(behind.x, behind.y, 24, 2), 20) << "the green marker";
        EXPECT_GT(around(right.x, right.y, 24, 3), 20) << "the white marker";
        const Ink lead =
            findInk(image, int(b.leadX) - 7, int(b.leadY) - 7, int(b.leadX) + 8, int(b.leadY) + 8,
                    [](const Rgba& c) { return c.r > 200 && c.g > 200 && c.b < 60; });
        EXPECT_GT(lead.count, 10) << "the yellow lead marker";
        // The distances: text beside the bracket and inward of the nearest marker.
        const Ink bracketText = findInk(image, int(b.x) - 15, int(b.y - b.half) - 24, int(b.x) + 30,
                                        int(b.y - b.half) - 2);
        // The box starts two pixels below the bracket's lower edge, so the bracket's own lines do
        // not count as text.
        EXPECT_GT(bracketText.count, 15) << "the bracket's distance";
        EXPECT_GE(bracketText.height(), 8) << "legible: the font's full height";
        const Ink behindText = findInk(image, int(behind.x) - 60, int(behind.y) + 15,
                                       int(behind.x) + 60, int(behind.y) + 60);
        EXPECT_GT(behindText.count, 15) << "the nearest marker's distance";
        GLboolean depth = GL_FALSE;
        // A new context has the depth test off, so it is switched on first; otherwise a draw that
        // turned it off for good would go unnoticed.
        glEnable(GL_DEPTH_TEST);
        drawCombatLayout(s, layout);
        glGetBooleanv(GL_DEPTH_TEST, &depth);
        EXPECT_TRUE(depth) << "the state is given back";
        TearDown();
    }
}

// Colour-blind players tell teams apart by the shape alone.
TEST_F(CombatHud, EveryTeamHasAShapeOfItsOwn) {
    EglContext gl(200, 200);
    ASSERT_TRUE(gl.ok());
    CombatScene s = sceneFor(200, 200);
    std::vector<std::vector<bool>> masks;
    for (int team = 0; team < 4; ++team) {
        CombatLayout layout;
        EdgeMarker m;
        m.x = 100, m.y = 100, m.angle = -1.5708f, m.team = team;
        // Position and angle are the same for all four teams, so the masks can differ only through
        // the team.
        layout.edges.push_back(m);
        clearToBlack();
        drawCombatLayout(s, layout);
        const ScreenImage image = readScreen(200, 200);
        std::vector<bool> mask;
        for (int y = 85; y < 116; ++y)
            for (int x = 85; x < 116; ++x)
                mask.push_back(notBlack(image.at(x, y)));
        masks.push_back(mask);
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            // Each mask holds 31 by 31 pixels as lit or unlit, without colour. Teams with one
            // shape in different colours would therefore differ in almost no pixel and fail.
            int differ = 0;
            for (size_t i = 0; i < masks[size_t(a)].size(); ++i)
                differ += masks[size_t(a)][i] != masks[size_t(b)][i];
            EXPECT_GT(differ, 25) << "teams " << a << " and " << b;
        }
}

TEST_F(CombatHud, HitAndKillMarksAtTheCrosshairAndAnArcTowardTheShooter) {
    const int w = 1280, h = 1024;
    EglContext gl(w, h);
    ASSERT_TRUE(gl.ok());
    struct Case {
        const char* name;
        // An age of 9 means long ago. The rows pin the hit mark as shown at 0.1 and gone by 0.3,
        // and the kill row has a fresh hit as well, so the red mark must replace the white one and
        // not join it.
        float hitAge, killAge, hurtAge;
        bool white, red, arcLeft;
    } cases[] = {
        {"nothing lately", 9, 9, 9, false, false, false},
        {"a hit just now", 0.1f, 9, 9, true, false, false},
        {"a hit gone by", 0.3f, 9, 9, false, false, false},
        {"a kill", 0.1f, 0.2f, 9, false, true, false},
        {"hit from the left", 9, 9, 0.2f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatScene s = sceneFor(w, h);
        s.hitAge = c.hitAge, s.killAge = c.killAge, s.hurtAge = c.hurtAge;
        // Almost straight to the left of a craft facing -z. It is set in every case, so hurtAge
        // alone decides whether the arc appears.
        s.hurtFrom = {-20, 0, -2};
        const CombatLayout layout = layoutCombat(s);
        ASSERT_TRUE(layout.crossInView);
        EXPECT_NEAR(layout.crossX, w / 2.0f, 1);
        clearToBlack();
        drawCombatLayout(s, layout);
        const ScreenImage image = readScreen(w, h);
        const int cx = int(layout.crossX), cy = int(layout.crossY);
        const int white = findInk(image, cx - 30, cy - 30, cx + 30, cy + 30, [](const Rgba& p) {
                              return p.r > 200 && p.g > 200 && p.b > 200;
                          }).count;
        const int red = findInk(image, cx - 30, cy - 30, cx + 30, cy + 30, [](const Rgba& p) {
                            return p.r > 150 && p.g < 80;
                        }).count;
        EXPECT_EQ(white > 10, c.white) << white;
        EXPECT_EQ(red > 10, c.red) << red;
        auto orange = [](const Rgba& p) { return p.r > 120 && p.g > 20 && p.g < 140 && p.b < 80; };
        // A strip 16 pixels wide and 100 high where a circle of kHurtArcRadius about the window's
        // centre crosses its left side. The mirrored strip on the right must stay empty, which
        // shows that the arc points at the shooter and is not a full ring.
        const int left = findInk(image, w / 2 - kHurtArcRadius - 8, h / 2 - 50,
                                 w / 2 - kHurtArcRadius + 8, h / 2 + 50, orange)
                             .count;
        const int rightSide = findInk(image, w / 2 + kHurtArcRadius - 8, h / 2 - 50,
                                      w / 2 + kHurtArcRadius + 8, h / 2 + 50, orange)
                                  .count;
        EXPECT_EQ(left > 10, c.arcLeft) << left;
        EXPECT_EQ(rightSide, 0);
    }
}

// "No Rivals": the marks draw nothing, whatever the world holds.
TEST_F(CombatHud, NothingWithoutRivals) {
    const int w = 320, h = 240;
    EglContext gl(w, h);
    ASSERT_TRUE(gl.ok());
    FlightWorld world;
    gScreenWidth = w, gScreenHeight = h;
    LocalPlayer craft(nullptr, {}, {0, 0, -1});
    gLocalPlayer = &craft;
    // With the menu closed and a player's craft in place, the missing rivals are what must keep
    // the window black.
    gInMenu = false;
    ASSERT_FALSE(rivalsInPlay());
    CombatScene s = sceneFor(w, h);
    clearToBlack();
    drawCombatHud();
    EXPECT_EQ(findInk(readScreen(w, h)).count, 0);
    gInMenu = true;
}
