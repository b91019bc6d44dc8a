// SPDX-License-Identifier: MIT
// settingsScreen_test.cpp -- the settings screen by keyboard and controller: values step within
// their bounds, a rebinding to a held key shows the conflict and takes nothing until the same key
// comes again, and leaving saves only what changed
#include "platform/gameController.h"
#include "platform/gl.h"
#include "shell/settingsScreen.h"
#include "settings/settingsFile.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

const Input kDown = specialKeyInput(GLUT_KEY_DOWN);
const Input kRight = specialKeyInput(GLUT_KEY_RIGHT);
const Input kLeft = specialKeyInput(GLUT_KEY_LEFT);
const Input kEnter = keyInput(13);
const Input kBackspace = keyInput(8);

class SettingsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        setenv("XDG_CONFIG_HOME", dir_.path("config").c_str(), 1);
        loadSettings(); // none there: the defaults
        openSettingsScreen();
    }
    void TearDown() override {
        if (settingsScreenOpen())
            closeSettingsScreen();
        unsetenv("XDG_CONFIG_HOME");
        gSettings = Settings();
    }
    // Moves the focus to the row labelled label, by Down presses from where it is.
    void focus(const std::string& label) {
        for (int i = 0; i < settingsRowCount() && label != settingsRowLabel(settingsFocusedRow());
             ++i)
            settingsScreenInput(kDown);
        ASSERT_EQ(label, settingsRowLabel(settingsFocusedRow()));
    }
    TempDir dir_;
};

TEST_F(SettingsScreenTest, ValuesStepWithinTheirBounds) {
    const struct {
        const char* row;
        Input press;
        int times;
        const char* shown;
    } cases[] = {
        {"Master volume", kRight, 1, "90"},
        {"Master volume", kRight, 5, "100"},
        {"Master volume", kLeft, 20, "0"},
        {"Mouse sensitivity", kRight, 1, "1.25"},
        {"Mouse sensitivity", kLeft, 30, "0.25"},
        {"Invert pitch", kRight, 1, "On"},
        {"Frame cap", padButtonInput(int(PadButton::DpadLeft)), 1, "30 a second"},
        {"Frame cap", kLeft, 5, "None"},
        {"Sync", kRight, 1, "Off"},
        {"Hold to fire", kEnter, 1, "On"},
        {"Stick dead zone", kRight, 30, "0.90"},
        {"Stick curve", kLeft, 9, "1.0"},
        {"Render scale", kLeft, 1, "0.875"},
        {"Render scale", kLeft, 4, "0.5"},
        {"Render scale", kLeft, 5, "Auto"},      // round past the smallest
        {"Render scale", kRight, 1, "Auto"},     // past full scale
        {"Render scale", kRight, 2, "0.5"},      // and round again
        {"Render scale", kEnter, 6, "Full (1)"}, // the whole round
    };
    char value[160];
    for (const auto& c : cases) {
        gSettings = Settings();
        focus(c.row);
        for (int i = 0; i < c.times; ++i)
            settingsScreenInput(c.press);
        settingsRowValue(settingsFocusedRow(), value, sizeof value);
        EXPECT_STREQ(value, c.shown) << c.row;
    }
}

TEST_F(SettingsScreenTest, AConflictIsShownAndTakenOnlyWhenPressedAgain) {
    focus("Pause");
    settingsScreenInput(kEnter);
    settingsScreenInput(keyInput('w'));
    EXPECT_NE(std::string(settingsScreenMessage()).find("Throttle up"), std::string::npos)
        << settingsScreenMessage();
    EXPECT_EQ(gSettings.bindings.actionFor(keyInput('W')), Action::ThrottleUp);
    settingsScreenInput(keyInput('w')); // the same again: the two swap
    EXPECT_EQ(gSettings.bindings.actionFor(keyInput('W')), Action::Pause);
    EXPECT_EQ(gSettings.bindings.actionFor(keyInput('P')), Action::ThrottleUp);

    // A conflict, then another input: that one is taken, the conflicting one left alone.
    settingsScreenInput(kEnter);
    settingsScreenInput(keyInput('a'));
    settingsScreenInput(padButtonInput(int(PadButton::Back)));
    EXPECT_EQ(gSettings.bindings.actionFor(keyInput('A')), Action::StrafeLeft);
    EXPECT_EQ(gSettings.bindings.actionFor(padButtonInput(int(PadButton::Back))), Action::Pause);
    EXPECT_EQ(gSettings.bindings.actionFor(keyInput('W')), Action::Pause); // keys kept

    // Backspace while waiting gives up; the mouse binds too.
    focus("Fire primary");
    settingsScreenInput(kEnter);
    settingsScreenInput(kBackspace);
    EXPECT_EQ(gSettings.bindings.actionFor(mouseButtonInput(GLUT_LEFT_BUTTON)),
              Action::FirePrimary);
    settingsScreenInput(kEnter);
    settingsScreenMouse(GLUT_MIDDLE_BUTTON, true, 0, 0);
    EXPECT_EQ(gSettings.bindings.actionFor(mouseButtonInput(GLUT_MIDDLE_BUTTON)),
              Action::FirePrimary);
    EXPECT_EQ(gSettings.bindings.actionFor(mouseButtonInput(GLUT_LEFT_BUTTON)), std::nullopt);
}

TEST_F(SettingsScreenTest, LeavingSavesOnlyWhatChanged) {
    const std::string path = settingsPath();
    settingsScreenInput(padButtonInput(int(PadButton::B))); // nothing changed: nothing written
    EXPECT_FALSE(settingsScreenOpen());
    EXPECT_FALSE(std::filesystem::exists(path));
    openSettingsScreen();
    focus("Ambient volume");
    settingsScreenInput(kLeft);
    settingsScreenInput(kBackspace);
    EXPECT_FALSE(settingsScreenOpen());
    ASSERT_TRUE(std::filesystem::exists(path));
    gSettings = Settings();
    loadSettings();
    EXPECT_EQ(gSettings.ambientVolume, 90);
}

} // namespace
