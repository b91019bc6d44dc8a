// SPDX-License-Identifier: MIT
// settingsFile_test.cpp -- settings.toml: what is written reads back the same; each bad line of
// a file costs only its own value, named with the file, the line and the key; a damaged file is
// kept until the player saves, and then moved aside rather than lost
#include "settings/settingsFile.h"
#include "platform/gameController.h"
#include "platform/gl.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// gSettings back to the defaults after a test that loads or changes them.
struct DefaultSettings {
    DefaultSettings() { gSettings = Settings(); }
    ~DefaultSettings() { gSettings = Settings(); }
};

TEST(SettingsFile, WhatIsWrittenReadsBackTheSame) {
    Settings changed;
    changed.mouseSensitivity = 2.5f;
    changed.invertPitch = true;
    changed.masterVolume = 30;
    changed.effectsVolume = 0;
    changed.ambientVolume = 55;
    changed.maxFps = 144;
    changed.sync = SyncMode::On;
    changed.fullscreen = false;
    changed.windowWidth = 1600;
    changed.windowHeight = 900;
    changed.renderScale = 0.75f;
    changed.combatHud = false;
    changed.holdToFire = true;
    changed.deadZone = 0.25f;
    changed.responseCurve = 3;
    changed.mappingFile = "/home/p/pads \"odd\".txt";
    changed.bindings.bind(Action::Pause, keyInput('W')); // a swap: P now throttles up
    changed.bindings.bind(Action::FirePrimary, padButtonInput(int(PadButton::X)));
    changed.bindings.clear(Action::Wireframe, false);
    Settings automatic;
    automatic.renderScaleAuto = true;
    for (const Settings& settings : {Settings(), changed, automatic}) {
        const SettingsRead read = parseSettings(formatSettings(settings), "s.toml");
        EXPECT_TRUE(read.problems.empty()) << read.problems.front();
        EXPECT_TRUE(read.settings == settings) << formatSettings(read.settings);
    }
}

TEST(SettingsFile, EachBadLineCostsOnlyItsValueAndIsNamed) {
    const struct {
        const char* what;
        const char* text;
        std::vector<std::string> lines; // each problem line's start, in order
        void (*expect)(Settings&);      // the defaults changed as the file should change them
    } cases[] = {
        {"an empty file", "", {}, [](Settings&) {}},
        {"a good value", "[sound]\nmaster = 40\n", {}, [](Settings& s) { s.masterVolume = 40; }},
        {"out of range",
         "[sound]\nmaster = 150\neffects = 20\n",
         {"s.toml:2: sound.master: not from 0 to 100; using 80"},
         [](Settings& s) { s.effectsVolume = 20; }},
        {"a wrong type",
         "[mouse]\nsensitivity = \"fast\"\ninvert_pitch = 1\n[sound]\nambient = 10\n",
         {"s.toml:2: mouse.sensitivity: not a number; using 1",
          "s.toml:3: mouse.invert_pitch: not true or false; using false"},
         [](Settings& s) { s.ambientVolume = 10; }},
        {"not whole",
         "[display]\nmax_fps = 59.5\n",
         {"s.toml:2: display.max_fps: not a whole number; using 60"},
         [](Settings&) {}},
        {"unknown keys and tables",
         "[sound]\nvolume = 3\n[joystick]\nx = 1\n[game]\nhold_to_fire = true\n",
         {"s.toml:2: sound.volume: no such setting; ignored",
          "s.toml:3: joystick: no such setting; ignored"},
         [](Settings& s) { s.holdToFire = true; }},
        {"a syntax error",
         "[sound]\nmaster = 40\neffects = = 3\nambient = 20\n",
         {"s.toml:3: syntax error:"},
         [](Settings& s) {
             s.masterVolume = 40;
             s.ambientVolume = 20;
         }},
        {"two syntax errors",
         "[display]\nsync = on\nmax_fps = 30\n[mouse\nsensitivity = 2\n",
         {"s.toml:2: syntax error:", "s.toml:4: syntax error:",
          "s.toml:5: display.sensitivity: no such setting; ignored"}, // its table line lost
         [](Settings& s) { s.maxFps = 30; }},
        {"bad enumerations",
         "[display]\nsync = \"sometimes\"\nwindow = \"100x100\"\n",
         {"s.toml:2: display.sync: not one of", "s.toml:3: display.window: not one of"},
         [](Settings&) {}},
        {"a render scale",
         "[display]\nrender_scale = 0.625\n",
         {},
         [](Settings& s) { s.renderScale = 0.625f; }},
        {"the automatic render scale",
         "[display]\nrender_scale = \"auto\"\n",
         {},
         [](Settings& s) { s.renderScaleAuto = true; }},
        {"bad render scales",
         "[display]\nrender_scale = 0.25\n",
         {"s.toml:2: display.render_scale: not from 0.5 to 1 nor \"auto\"; using 1"},
         [](Settings&) {}},
        {"render scales of the wrong kind",
         "[display]\nrender_scale = \"half\"\n",
         {"s.toml:2: display.render_scale: not from 0.5 to 1 nor \"auto\"; using 1"},
         [](Settings&) {}},
        {"a render scale above 1",
         "[display]\nrender_scale = 1.5\n",
         {"s.toml:2: display.render_scale: not from 0.5 to 1 nor \"auto\"; using 1"},
         [](Settings&) {}},
        {"a window",
         "[display]\nwindow = \"1024x768\"\n",
         {},
         [](Settings& s) {
             s.fullscreen = false;
             s.windowWidth = 1024;
             s.windowHeight = 768;
         }},
        {"bindings",
         "[keys]\npause = [\"Space\"]\nfire_primary = [\"W\", \"Nope\", \"PadA\"]\n"
         "roll_left = [\"Space\"]\njump = [\"J\"]\nwireframe = \"F1\"\n",
         {"s.toml:3: keys.fire_primary: \"Nope\" is no key or button; ignored",
          "s.toml:3: keys.fire_primary: \"PadA\" is a controller button; ignored",
          "s.toml:4: keys.roll_left: \"Space\" is bound to pause already; ignored",
          "s.toml:5: keys.jump: no such action; ignored",
          "s.toml:6: keys.wireframe: not a list of names"},
         [](Settings& s) {
             s.bindings.clear(Action::Pause, false);
             s.bindings.add(Action::Pause, keyInput(' '));
             s.bindings.clear(Action::FirePrimary, false);
             s.bindings.unbind(keyInput('W')); // the file gives throttle up's W away
             s.bindings.add(Action::FirePrimary, keyInput('W'));
             s.bindings.clear(Action::RollLeft, false);
         }},
        {"controller buttons",
         "[buttons]\npause = [\"PadBack\", \"P\"]\n",
         {"s.toml:2: buttons.pause: \"P\" is no controller button; ignored"},
         [](Settings& s) {
             s.bindings.clear(Action::Pause, true);
             s.bindings.add(Action::Pause, padButtonInput(int(PadButton::Back)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingsRead read = parseSettings(c.text, "s.toml");
        ASSERT_EQ(read.problems.size(), c.lines.size())
            << (read.problems.empty() ? "" : read.problems.front());
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(read.problems[i].rfind(c.lines[i], 0), 0u) << read.problems[i];
        Settings expected;
        c.expect(expected);
        EXPECT_TRUE(read.settings == expected) << formatSettings(read.settings);
    }
}

// The files on disk: missing, a folder, a link, damaged, unwritable. Each gives at most a line,
// the defaults for what it could not give, and nothing the player had is lost.
TEST(SettingsFile, LoadingAndSavingKeepWhatThePlayerHad) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    ScopedVariable config("XDG_CONFIG_HOME", dir.path("config").c_str());
    DefaultSettings restore;
    const std::string folder = dir.path("config/skarvion");
    const std::string path = folder + "/settings.toml";
    std::string error;

    // Missing: defaults, nothing written until something changes.
    loadSettings();
    EXPECT_FALSE(settingsChanged());
    EXPECT_TRUE(saveSettings(error));
    EXPECT_FALSE(std::filesystem::exists(path));
    gSettings.masterVolume = 20;
    ASSERT_TRUE(saveSettings(error)) << error;
    EXPECT_NE(readAll(path).find("master = 20"), std::string::npos);

    // Damaged: the good values are used, the file is left as it is until the player saves, and
    // then moved aside whole.
    const std::string damaged = "[sound]\nmaster = 35\neffects = loud\n";
    writeText(path, damaged);
    loadSettings();
    EXPECT_EQ(gSettings.masterVolume, 35);
    EXPECT_EQ(readAll(path), damaged);
    EXPECT_FALSE(settingsChanged());
    gSettings.ambientVolume = 5;
    ASSERT_TRUE(saveSettings(error)) << error;
    EXPECT_EQ(readAll(path + ".bad"), damaged);
    gSettings = Settings();
    loadSettings();
    EXPECT_EQ(gSettings.masterVolume, 35);
    EXPECT_EQ(gSettings.ambientVolume, 5);
    EXPECT_EQ(gSettings.effectsVolume, 100);

    // A link: read through, never replaced; the save says why it did not write.
    std::filesystem::remove(path);
    const std::string target = dir.path("kept.toml");
    writeText(target, "[sound]\nmaster = 45\n");
    std::filesystem::create_symlink(target, path);
    loadSettings();
    EXPECT_EQ(gSettings.masterVolume, 45);
    gSettings.masterVolume = 46;
    EXPECT_FALSE(saveSettings(error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readAll(target), "[sound]\nmaster = 45\n");

    // A folder where the file should be: the defaults, and the folder kept.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    gSettings = Settings();
    gSettings.masterVolume = 1;
    loadSettings();
    EXPECT_TRUE(gSettings == Settings());
    EXPECT_TRUE(std::filesystem::is_directory(path));
    std::filesystem::remove(path);

    // Unwritable: a file where the game's config folder should be.
    std::filesystem::remove_all(folder);
    writeText(folder, "not a folder");
    loadSettings();
    gSettings.maxFps = 30;
    EXPECT_FALSE(saveSettings(error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readAll(folder), "not a folder");
}

TEST(SettingsFile, TheFileLivesInTheConfigFolder) {
    ScopedVariable home("HOME", "/home/p");
    {
        ScopedVariable config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(settingsPath(), "/home/p/.config/skarvion/settings.toml");
    }
    ScopedVariable config("XDG_CONFIG_HOME", "/x/conf");
    EXPECT_EQ(settingsPath(), "/x/conf/skarvion/settings.toml");
}

} // namespace
