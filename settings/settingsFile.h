// SPDX-License-Identifier: MIT
// settingsFile.h -- settings.toml: read by hand-kept rules over toml++, written whole
#pragma once

#include "settings/Settings.h"

#include <string>
#include <vector>

constexpr const char* kSettingsFileName = "settings.toml";
constexpr std::size_t kMostSettingsBytes = 256 * 1024; // a larger file is refused whole

struct SettingsRead {
    Settings settings;                 // the file's values; each bad or missing one the default
    std::vector<std::string> problems; // one line each: "PATH:LINE: KEY: what; what is used"
};

// Interprets a settings file's text; path only names it in the lines. A line the TOML reader
// cannot take is reported and left out, and the rest read again without it, so one typing
// mistake costs only what that line held. Unknown keys, values of the wrong type and values out
// of range are reported and their defaults used. Never fails.
SettingsRead parseSettings(const std::string& text, const std::string& path);

// The text saveSettings writes: every setting, with a comment on what it takes.
std::string formatSettings(const Settings& settings);

// $XDG_CONFIG_HOME/skarvion/settings.toml (~/.config/skarvion/ by default); "" when there is no
// config folder (no HOME).
std::string settingsPath();

// Reads the settings file into gSettings, once at start-up. A missing file gives the defaults
// silently; a refused one (a folder, too large, unreadable) one line on stderr and the defaults;
// every problem of parseSettings one line on stderr. Nothing is written.
void loadSettings();

// Whether gSettings differ from what the file held (or would hold: the defaults when missing).
bool settingsChanged();

// Writes gSettings to the settings file atomically when they differ from what it held; a file
// that had problems is first moved aside to settings.toml.bad, so nothing the player wrote is
// lost. True when nothing needed writing or the write went through; false with the reason in
// error (the folder cannot be made, the file is a symbolic link, a full disk...).
bool saveSettings(std::string& error);
