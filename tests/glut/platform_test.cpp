// SPDX-License-Identifier: MIT
// platform_test.cpp -- the display size, the cursor and the message box on a real X server
#include "platform/clock.h"
#include "platform/messageBox.h"
#include "platform/screen.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts a stub xmessage first on PATH that records its arguments, one a line, into a file (each
// dialog's after the one before).
class StubDialog {
  public:
    StubDialog() {
        char pattern[] = "/tmp/skarvion-dialog.XXXXXX";
        dir_ = mkdtemp(pattern);
        record_ = dir_ + "/arguments";
        const std::string stub = dir_ + "/xmessage";
        std::ofstream(stub) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                            << record_ << "'\n";
        chmod(stub.c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
    }
    ~StubDialog() {
        setenv("PATH", oldPath_.c_str(), 1);
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    std::string arguments() const { return slurp(record_); }

  private:
    std::string dir_, record_, oldPath_;
};

} // namespace

TEST(Display, SizeIsTheScreensBeforeAnyWindow) {
    const ScreenSize size = displaySize();
    EXPECT_EQ(size.width, 1280); // ./check's Xvfb screen
    EXPECT_EQ(size.height, 1024);
}

TEST(Cursor, PositionInScreenPixelsFromTheTopLeft) {
    ASSERT_EQ(std::system("xdotool mousemove 100 200"), 0);
    const ScreenPoint p = cursorPosition();
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 200);
    ASSERT_EQ(std::system("xdotool mousemove 640 512"), 0);
}

TEST(MessageBox, ShowsTextAndCaptionThroughTheDialogProgramWithoutAShell) {
    StubDialog dialog;
    // Quotes and a command separator in a file name must reach the dialog as plain text.
    const std::string text = "Unable to find the file: Models/x'; touch /tmp/pwned; '.3ds!";
    testing::internal::CaptureStderr();
    messageBox(text.c_str(), "Error");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "Error: " + text + "\n");
    EXPECT_EQ(dialog.arguments(), "-display\n" + std::string(std::getenv("DISPLAY")) +
                                      "\n-center\n-title\nError\n-buttons\nOK:0\n-default\nOK\n" +
                                      text + "\n");
    struct stat info {};
    EXPECT_NE(stat("/tmp/pwned", &info), 0);
}

TEST(MessageBox, WithoutADisplayOnlyStandardError) {
    StubDialog dialog;
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    testing::internal::CaptureStderr();
    messageBox("This 3DS file is over version 3 so it may load incorrectly", "Warning");
    const std::string errors = testing::internal::GetCapturedStderr();
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(errors, "Warning: This 3DS file is over version 3 so it may load incorrectly\n");
    EXPECT_EQ(dialog.arguments(), "");
}

// One message over and over (a model missing for each of seven rock sizes) has one dialog and
// a few standard-error lines; the rest are counted, and the count is said when another message
// comes. A message seen before, later in the run, has no dialog again.
TEST(MessageBox, TheSameMessageInARowShowsAFewTimesThenIsCounted) {
    StubDialog dialog;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 7; ++i)
        messageBox("Unable to find the file: Models/Asteroid_1.3ds!", "Error");
    messageBox("Something else", "Warning");
    messageBox("Unable to find the file: Models/Asteroid_1.3ds!", "Error");
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string line = "Error: Unable to find the file: Models/Asteroid_1.3ds!\n";
    EXPECT_EQ(errors, line + line + line +
                          "Error: the message \"Unable to find the file: Models/Asteroid_1.3ds!\" "
                          "came 4 more times, not shown\nWarning: Something else\n" +
                          line);
    const std::string arguments = dialog.arguments();
    size_t dialogs = 0;
    for (size_t at = arguments.find("-title"); at != std::string::npos;
         at = arguments.find("-title", at + 1))
        ++dialogs;
    EXPECT_EQ(dialogs, 2u);
}

// A fatal start-up error: its line on standard error, the same text in a box, then the status.
TEST(MessageBoxDeathTest, AFatalErrorShowsItsBoxBeforeTheExit) {
    GTEST_FLAG_SET(death_test_style, "fast"); // the child writes to this stub's record
    StubDialog dialog;
    EXPECT_EXIT(fatalError("No ship in the file: Data/craft_info.dat", -1),
                testing::ExitedWithCode(255), "^No ship in the file: Data/craft_info.dat\n$");
    const std::string arguments = dialog.arguments();
    EXPECT_NE(arguments.find("-title\nError\n"), std::string::npos) << arguments;
    EXPECT_NE(arguments.find("\nNo ship in the file: Data/craft_info.dat\n"), std::string::npos)
        << arguments;
}

TEST(Clock, TicksInMilliseconds) {
    const uint32_t before = tickCount();
    usleep(50 * 1000);
    const uint32_t elapsed = tickCount() - before;
    EXPECT_GE(elapsed, 50u);
    EXPECT_LT(elapsed, 5000u);
}
