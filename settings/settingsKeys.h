// SPDX-License-Identifier: MIT
// settingsKeys.h -- the scalar keys of settings.toml: where each sits, what it takes, which field
// of Settings holds it, and their texts both ways
#pragma once

#include "settings/Settings.h"

#include <cstddef>
#include <string>
#include <string_view>

// One scalar setting: where it sits in the file, what it takes and which field holds it (sync,
// the window and the render scale have fields of their own kinds).
struct Key {
    const char* table;
    const char* name;
    enum Type { Bool, Int, Float, Sync, Window, Scale, Text } type;
    double least, most; // Int and Float: the range, both ends included
    const char* comment;
    bool Settings::*flag = nullptr;
    int Settings::*whole = nullptr;
    float Settings::*real = nullptr;
    std::string Settings::*text = nullptr;
};

// Every scalar key, in the file's order; count set to how many.
const Key* settingsKeys(std::size_t& count);
const Key* findKey(std::string_view table, std::string_view name); // null when unknown
bool isKeyTable(std::string_view table);                           // some key sits in that table

std::string valueText(const Key& key, const Settings& s); // as the file writes it
std::string quoted(std::string_view text);                // a TOML basic string
std::string numberText(double value);                     // "%g"

// "fullscreen" or "WIDTHxHEIGHT" (320x240 to 16384x16384) into s; false, s untouched, otherwise.
bool parseWindow(const std::string& text, Settings& s);
bool parseSync(const std::string& text, SyncMode& mode); // "off", "on", "adaptive"
// The render scale's number, 0.5 to 1 (rounded to the renderer's 1/32 where it is used), into s
// with the automatic mode off; false, s untouched, otherwise. "auto" is the file's text for it.
bool parseRenderScaleNumber(double value, Settings& s);
constexpr const char* kAutoRenderScale = "auto";
