// SPDX-License-Identifier: MIT
// Settings.cpp -- the settings in force
#include "settings/Settings.h"

// Holds the one settings object in force, compares two sets of settings field by field, and gives
// each sync mode the word settings.toml writes for it.
Settings gSettings;

// settingsChanged rests on this comparison: a field left out here could change without
// saveSettings seeing a reason to write.
bool Settings::operator==(const Settings& o) const {
    return mouseSensitivity == o.mouseSensitivity && invertPitch == o.invertPitch &&
           masterVolume == o.masterVolume && effectsVolume == o.effectsVolume &&
           ambientVolume == o.ambientVolume && maxFps == o.maxFps && sync == o.sync &&
           fullscreen == o.fullscreen && windowWidth == o.windowWidth &&
           windowHeight == o.windowHeight && renderScale == o.renderScale &&
           renderScaleAuto == o.renderScaleAuto && combatHud == o.combatHud &&
           holdToFire == o.holdToFire && deadZone == o.deadZone &&
           responseCurve == o.responseCurve && mappingFile == o.mappingFile &&
           bindings == o.bindings;
}

bool combatHudShown() {
    return gSettings.combatHud;
}

const char* syncModeName(SyncMode mode) {
    switch (mode) {
    case SyncMode::Off:
        return "off";
    case SyncMode::On:
        return "on";
    case SyncMode::Adaptive:
        return "adaptive";
    }
    // Reached only by a value outside the enum, which is named as the default mode.
    return "adaptive";
}
