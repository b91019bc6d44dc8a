// SPDX-License-Identifier: MIT
// joinScreenDraw_test.cpp -- the Join screen drawn over the menu: a line of text for each server
// listed, the focus frame around the line it is on, and the menu dimmed behind
#include "flight/LocalPlayer.h"
#include "shell/frameLoop.h"
#include "shell/globals.h"
#include "shell/joinScreen.h"
#include "tests/support/EglContext.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/gameWorld.h"
#include "tests/support/screenImage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768; // the smallest window the menu is laid out for

class ListOf final : public ServerSearch {
  public:
    bool query(std::string&) override { return true; }
    std::vector<DiscoveredServer> found() override { return servers; }
    void forget() override {}
    std::vector<DiscoveredServer> servers;
};

bool red(const Rgba& c) {
    return c.r > 150 && c.g < 110 && c.b < 110;
}
bool cyan(const Rgba& c) {
    return c.r < 110 && c.g > 150 && c.b > 150;
}

// Bands of rows with red text in the labels' column (x 55 to 195, left of the field's text and
// its cursor): one a line.
int redLines(const ScreenImage& image) {
    int lines = 0;
    bool inLine = false;
    for (int y = image.height - 1; y >= 0; --y) {
        const bool inked = findInk(image, 55, y, 195, y + 1, red).count > 0;
        lines += inked && !inLine;
        inLine = inked;
    }
    return lines;
}

class JoinScreenDrawTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl_.ok());
        ASSERT_TRUE(enterGameFolder()) << "the build generates the game's data";
        buildGameWorld(kWidth, kHeight, "7");
        JoinScreenHooks hooks;
        hooks.search = &list_;
        setJoinScreenHooks(hooks);
    }
    void TearDown() override {
        closeJoinScreen();
        setJoinScreenHooks(JoinScreenHooks());
        takeDownGameWorld();
    }
    ScreenImage frame() {
        drawFrame();
        glFinish();
        return readScreen(kWidth, kHeight);
    }
    void list(size_t n) {
        list_.servers.clear();
        for (size_t i = 0; i < n; ++i)
            list_.servers.push_back({"127.0.0." + std::to_string(i + 1), uint16_t(26277 + i),
                                     "Base " + std::to_string(i), "Teams, 20 kills", 1, 8});
        openJoinScreen();
        serviceJoinScreen(0);
    }
    FlightWorld flight_;
    EglContext gl_{kWidth, kHeight};
    ListOf list_;
};

} // namespace

TEST_F(JoinScreenDrawTest, EachServerListedIsALineOfItsOwn) {
    // The title, the field's label, Back and the help line, and a line for each server.
    for (const size_t servers : std::vector<size_t>{0, 1, 3, size_t(kJoinListRows)}) {
        list(servers);
        ASSERT_EQ(joinScreenServerCount(), int(servers));
        EXPECT_EQ(redLines(frame()), 4 + int(servers)) << servers << " servers";
    }
}

TEST_F(JoinScreenDrawTest, TheFocusFrameGoesDownTheLinesWithItsText) {
    list(3);
    int above = kHeight;
    for (int focus = 0; focus <= 4; ++focus) { // the field, three servers, Back
        ASSERT_EQ(joinScreenFocus(), focus);
        const ScreenImage image = frame();
        const Ink frameInk = findInk(image, 40, 0, 60, kHeight, cyan);
        ASSERT_GT(frameInk.count, 0) << "focus " << focus;
        EXPECT_LT(frameInk.top, above) << "focus " << focus << " below the one before";
        above = frameInk.bottom;
        EXPECT_GT(findInk(image, 55, frameInk.bottom, 290, frameInk.top, red).count, 0)
            << "the focused line's text inside its frame, focus " << focus;
        joinScreenSpecialKey(GLUT_KEY_DOWN);
    }
}

TEST_F(JoinScreenDrawTest, TheMenuIsDimmedBehind) {
    const ScreenImage menu = frame();
    list(0);
    const ScreenImage over = frame();
    // The OK button's border, away from the screen's lines.
    long before = 0, after = 0;
    for (int y = 60; y < 70; ++y)
        for (int x = 470; x < 600; ++x) {
            before += menu.at(x, y).r + menu.at(x, y).g + menu.at(x, y).b;
            after += over.at(x, y).r + over.at(x, y).g + over.at(x, y).b;
        }
    EXPECT_LT(after * 3, before) << "the scene and menu stay faintly behind";
}
