// SPDX-License-Identifier: MIT
// settingsKeys.cpp -- the table of settings.toml's scalar keys and their texts
#include "settings/settingsKeys.h"

#include <cstdio>

namespace {

// Describes the scalar settings once, in a table that reading, writing and error messages share,
// and converts their values to and from text. The four small builders fill an entry and set the
// one member pointer that fits its type; sync, window and render scale entries set none and are
// handled by name in valueText and by the parse functions. Those parse functions change their
// target only after the whole value has passed, so a caller can keep the old value on failure.
Key boolKey(const char* table, const char* name, bool Settings::*field, const char* comment) {
    Key key{table, name, Key::Bool, 0, 0, comment};
    key.flag = field;
    return key;
}
Key intKey(const char* table, const char* name, int Settings::*field, int least, int most,
           const char* comment) {
    Key key{table, name, Key::Int, double(least), double(most), comment};
    key.whole = field;
    return key;
}
Key floatKey(const char* table, const char* name, float Settings::*field, double least, double most,
             const char* comment) {
    Key key{table, name, Key::Float, least, most, comment};
    key.real = field;
    return key;
}
Key textKey(const char* table, const char* name, std::string Settings::*field,
            const char* comment) {
    Key key{table, name, Key::Text, 0, 0, comment};
    key.text = field;
    return key;
}
// formatSettings follows this order and starts a table at each change of name, so keys of one
// table must stay together. A comment must fit on one line, since it is written after a # behind
// the value.
const Key kKeys[] = {
    floatKey("mouse", "sensitivity", &Settings::mouseSensitivity, 0.1, 10,
             "1 is the game's own mouse look; 0.1 to 10"),
    boolKey("mouse", "invert_pitch", &Settings::invertPitch,
            "true: the cursor above the centre dives"),
    intKey("sound", "master", &Settings::masterVolume, 0, 100, "0 to 100, over every sound"),
    intKey("sound", "effects", &Settings::effectsVolume, 0, 100,
           "0 to 100: shots, hits, the engine, the menu"),
    intKey("sound", "ambient", &Settings::ambientVolume, 0, 100, "0 to 100: the ambient bed"),
    intKey("display", "max_fps", &Settings::maxFps, 0, 100000, "the frame cap; 0 for none"),
    {"display", "sync", Key::Sync, 0, 0, "\"off\", \"on\" or \"adaptive\""},
    {"display", "window", Key::Window, 0, 0, "\"fullscreen\" or \"WIDTHxHEIGHT\""},
    {"display", "render_scale", Key::Scale, 0.5, 1,
     "0.5 to 1 of the window's size for the 3D scene, or \"auto\""},
    boolKey("game", "combat_hud", &Settings::combatHud, "the combat HUD in flight"),
    boolKey("game", "hold_to_fire", &Settings::holdToFire,
            "true: holding a fire input keeps firing"),
    floatKey("controller", "dead_zone", &Settings::deadZone, 0, 0.9,
             "0 to 0.9 of a stick's travel"),
    floatKey("controller", "response_curve", &Settings::responseCurve, 1, 4,
             "1 linear to 4: the stick's curve"),
    textKey("controller", "mapping_file", &Settings::mappingFile,
            "SDL controller mappings; \"\" for none"),
};
constexpr int kLeastWidth = 320, kLeastHeight = 240, kMostSide = 16384;

} // namespace

// The pointer leads into a static array, so it stays valid and the caller frees nothing.
const Key* settingsKeys(std::size_t& count) {
    count = sizeof kKeys / sizeof kKeys[0];
    return kKeys;
}

bool isKeyTable(std::string_view table) {
    for (const Key& key : kKeys)
        if (table == key.table)
            return true;
    return false;
}

// Puts a backslash before quotes and backslashes and drops control characters, so C:\pads is
// written as "C:\\pads".
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        // Without the cast, bytes of UTF-8 text above 127 would be negative where char is signed,
        // and would be dropped as control characters.
        if ((unsigned char)c < ' ')
            continue;
        out += c;
    }
    return out + "\"";
}

// %g keeps six significant digits, which hides the float's rounding: 0.1f widened to double is
// about 0.10000000149 and prints as 0.1.
std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

namespace {
std::string windowText(const Settings& s) {
    if (s.fullscreen)
        return "fullscreen";
    return std::to_string(s.windowWidth) + "x" + std::to_string(s.windowHeight);
}

} // namespace

bool parseWindow(const std::string& text, Settings& s) {
    if (text == "fullscreen") {
        // The stored width and height are left as they are.
        s.fullscreen = true;
        return true;
    }
    int width = 0, height = 0;
    char end = 0;
    // The extra %c catches trailing text: "1280x800" fills two fields and passes, "1280x800p"
    // fills three and fails. The limit of six characters keeps each number within an int.
    if (std::sscanf(text.c_str(), "%6dx%6d%c", &width, &height, &end) != 2)
        return false;
    if (width < kLeastWidth || height < kLeastHeight || width > kMostSide || height > kMostSide)
        return false;
    s.fullscreen = false;
    s.windowWidth = width;
    s.windowHeight = height;
    return true;
}

bool parseRenderScaleNumber(double value, Settings& s) {
    // The negated form refuses nan as well.
    if (!(value >= 0.5 && value <= 1))
        return false;
    s.renderScale = float(value);
    s.renderScaleAuto = false;
    return true;
}

// Compares with the names syncModeName gives, so reading and writing cannot drift apart. Case
// matters.
bool parseSync(const std::string& text, SyncMode& mode) {
    for (SyncMode m : {SyncMode::Off, SyncMode::On, SyncMode::Adaptive})
        if (text == syncModeName(m)) {
            mode = m;
            return true;
        }
    return false;
}

// The value of key in s, as the file writes it.
std::string valueText(const Key& key, const Settings& s) {
    // The type decides which member pointer is followed, so an entry whose type and pointer
    // disagree would go through a null one.
    switch (key.type) {
    case Key::Bool:
        return s.*key.flag ? "true" : "false";
    case Key::Int:
        return std::to_string(s.*key.whole);
    case Key::Float:
        return numberText(double(s.*key.real));
    case Key::Sync:
        return quoted(syncModeName(s.sync));
    case Key::Window:
        return quoted(windowText(s));
    case Key::Scale:
        return s.renderScaleAuto ? quoted(kAutoRenderScale) : numberText(double(s.renderScale));
    case Key::Text:
        break;
    }
    return quoted(s.*key.text);
}

// Returns null for a name that exists only in another table, since both parts must match.
const Key* findKey(std::string_view table, std::string_view name) {
    for (const Key& key : kKeys)
        if (table == key.table && name == key.name)
            return &key;
    return nullptr;
}
