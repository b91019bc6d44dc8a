// SPDX-License-Identifier: MIT
// displayFaults_test.cpp -- the look for Escape in GLUT's queue, and the lines a lost window or
// display ends the game with
#include "platform/displayFaults.h"
#include "platform/gl.h"
#include "tests/support/GlutWindow.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// After gtest, whose headers Xlib's macros (None, Bool) would break.
#include <X11/Xlib.h>  // an error handler while the destroyed window's remains are let go
#include <epoxy/glx.h> // glXGetCurrentDisplay: GLUT's connection

namespace {

std::vector<unsigned char> gKeys;

void recordKey(unsigned char key, int, int) {
    gKeys.push_back(key);
}

void drawNothing() {}

// Sends key to the test's GLUT window as an X event, as a player's press reaches it.
void sendKey(const char* key) {
    const std::string command = std::string("xdotool search --name '^skarvion-test$' | head -n 1 | "
                                            "xargs -I{} xdotool key --window {} ") +
                                key;
    ASSERT_EQ(std::system(command.c_str()), 0);
}

// Polls escapeKeyWaiting for a few seconds, as a frame's end would look once.
bool escapeArrives() {
    for (int i = 0; i < 300; ++i) {
        if (escapeKeyWaiting())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Polls gameWindowDestroyed for up to ten seconds while GLUT handles its events, as the idle
// handler looks once a pass.
bool destructionSeen() {
    for (int i = 0; i < 1000; ++i) {
        glutMainLoopEvent();
        if (gameWindowDestroyed())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

// Another client destroys the game's window (xdotool windowclose, a desktop's kill): freeglut only
// sees the unmap and stops drawing to it, so no failed request ever raises an X error. The watch
// on the platform's own connection sees the destruction.
TEST(GameWindowWatch, SeesTheWindowDestroyedFromOutside) {
    ASSERT_TRUE(useGlutWindow());
    glutDisplayFunc(drawNothing); // freeglut needs one to process the window's events
    const int shared = glutGetWindow();
    glutInitWindowSize(32, 32);
    const int doomed = glutCreateWindow("skarvion-doomed");
    glutDisplayFunc(drawNothing);
    watchGameWindow();
    for (int i = 0; i < 20; ++i)
        glutMainLoopEvent(); // whatever the window's creation queued
    EXPECT_FALSE(gameWindowDestroyed()) << "the window is there";

    ASSERT_EQ(std::system("xdotool search --name '^skarvion-doomed$' | head -n 1 | "
                          "xargs -I{} xdotool windowclose {}"),
              0);
    EXPECT_TRUE(destructionSeen());
    EXPECT_TRUE(gameWindowDestroyed()) << "it stays destroyed";

    // freeglut still holds the window: let it go with its requests' errors ignored.
    const XErrorHandler previous = XSetErrorHandler(ignoreXError);
    glutDestroyWindow(doomed);
    glutMainLoopEvent(); // where freeglut destroys the windows it was asked to
    glutSetWindow(shared);
    XSync(glXGetCurrentDisplay(), False);
    XSetErrorHandler(previous);
    watchGameWindow(); // the shared window, there for the tests that follow in this process
}

// A slow frame ends as soon as it is drawn when Escape waits: the look sees the press in GLUT's
// queue before GLUT reads it, and leaves it there for GLUT's own handler.
TEST(EscapeWaiting, SeesAnEscapeInGlutsQueueAndLeavesItForGlut) {
    ASSERT_TRUE(useGlutWindow());
    glutDisplayFunc(drawNothing); // freeglut needs one to process the window's events
    glutKeyboardFunc(recordKey);
    for (int i = 0; i < 20; ++i)
        glutMainLoopEvent(); // whatever the window's creation queued
    gKeys.clear();
    EXPECT_FALSE(escapeKeyWaiting()) << "nothing pressed yet";

    sendKey("a");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(escapeKeyWaiting()) << "another key is not Escape";
    sendKey("Escape");
    EXPECT_TRUE(escapeArrives());
    EXPECT_TRUE(escapeKeyWaiting()) << "looking takes nothing from the queue";

    for (int i = 0; i < 50 && gKeys.size() < 2; ++i) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(gKeys, (std::vector<unsigned char>{'a', 27}));
    EXPECT_FALSE(escapeKeyWaiting()) << "GLUT has read it";
    glutKeyboardFunc(nullptr);
}

TEST(DisplayFaults, OneClearLineForALostWindowOrDisplay) {
    EXPECT_EQ(lostWindowLine("BadDrawable (invalid Pixmap or Window parameter)"),
              "Skarvion: the game's window is gone (X error: BadDrawable (invalid Pixmap or "
              "Window parameter)); the game ends");
    EXPECT_EQ(destroyedWindowLine(),
              "Skarvion: the game's window is gone (destroyed from outside); the game ends");
    EXPECT_EQ(lostDisplayLine(":1"),
              "Skarvion: the connection to the X display :1 is lost; the game ends");
    EXPECT_EQ(lostDisplayLine(""),
              "Skarvion: the connection to the X display (unnamed) is lost; the game ends");
}
