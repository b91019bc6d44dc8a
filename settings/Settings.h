// SPDX-License-Identifier: MIT
// Settings.h -- the player's settings, as kept in settings.toml, and the ones in force
#pragma once

#include "controls/Bindings.h"

#include <string>

enum class SyncMode {
    Off,      // no wait for the refresh; the frame cap's sleep paces the frames
    On,       // every swap waits for the next refresh
    Adaptive, // waits for the refresh unless the frame is late (swap-control-tear), else Off
};

// Each field's default is the game as it plays with no settings file.
struct Settings {
    float mouseSensitivity = 1; // times the mouse look's turn per pixel of offset; 0.1 to 10
    bool invertPitch = false;   // cursor above the centre turns the nose down
    int masterVolume = 80;      // 0 to 100, over every sound
    int effectsVolume = 100;    // 0 to 100: shots, hits, bounces, deaths, the engine, the menu
    int ambientVolume = 100;    // 0 to 100: the ambient bed
    int maxFps = 60;            // frame cap, frames a second; 0: none
    SyncMode sync = SyncMode::Adaptive;
    bool fullscreen = true;       // else a window of windowWidth x windowHeight pixels
    int windowWidth = 1280;       // 320 to 16384
    int windowHeight = 800;       // 240 to 16384
    float renderScale = 1;        // 0.5 to 1 of the window's sides: the 3D scene's picture size
    bool renderScaleAuto = false; // the scale moves by itself to hold the frame cap
    bool combatHud = true;        // the combat HUD (targets, kills) drawn in flight
    bool holdToFire = false;      // holding a fire input fires again whenever energy allows
    float deadZone = 0.15f;       // 0 to 0.9 of a stick's travel that turns nothing
    float responseCurve = 2;      // 1 (linear) to 4: the stick's value past the dead zone, raised
    std::string mappingFile;      // controller mappings in SDL's database format; "" none
    Bindings bindings = Bindings::defaults();

    bool operator==(const Settings& other) const;
    bool operator!=(const Settings& other) const { return !(*this == other); }
};

// The settings in force: the file's (loadSettings) and the player's changes in the settings
// screen. Environment variables that name the same thing (SKARVION_VOLUME, SKARVION_MAX_FPS,
// SKARVION_RENDER_SCALE) win over these where they are read.
extern Settings gSettings;

// Whether the combat HUD is to be drawn (the setting "combat_hud").
bool combatHudShown();

const char* syncModeName(SyncMode mode); // "off", "on", "adaptive"
