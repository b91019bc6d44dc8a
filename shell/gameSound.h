// SPDX-License-Identifier: MIT
// gameSound.h -- the game's sounds: events heard where they happen, the engine, the ambient bed
#pragma once

#include "platform/sound.h"

#include <optional>

class GameListener;

constexpr const char* kSoundVariable = "SKARVION_SOUND";   // "0": no sound at all
constexpr const char* kVolumeVariable = "SKARVION_VOLUME"; // master volume, 0 to 100
constexpr int kDefaultVolume = 80;

// The volume a text names: a decimal number 0 to 100 and nothing else. No value otherwise.
std::optional<int> parseVolume(const char* text);

// The volume SKARVION_VOLUME asks for, the settings' master volume when unset; a value that is
// set but not a volume is reported on stderr and gives kDefaultVolume.
int requestedVolume();

// Whether SKARVION_SOUND lets the game play sound: unset, empty or "1" yes, "0" no; any other
// value is reported once on stderr and counts as yes.
bool soundRequested();

// Opens the sound service (unless SKARVION_SOUND=0), loads the sounds from "Sounds/" in the
// working folder, starts the ambient bed and the engine loop, and adds the game's sound
// listener to the game's events. Without a device the game goes on silently. Call after
// initGame; later calls do nothing.
void startGameSound();

// The listener startGameSound adds (the benchmark takes it off and on to measure it).
GameListener* gameSoundListener();

// Once a frame, after the view is set: the listener follows the chase camera, the engine's pitch
// and level follow the local craft's speed (silent in the menu and once it is dead), the ambient
// bed plays softer in the menu. A few calls into the sound service, no allocation. Events start
// at most six new sounds between two calls.
void updateGameSound();

// The settings' master volume now (unless SKARVION_VOLUME holds); the effects and ambient levels
// are read at every sound.
void applySoundSettings();

// The levels of a fight (rivals in play) at speed (0 to 1 of full): the ambient bed's gain, the
// engine's gain and pitch, and how another craft's shot is played. The scripted sound
// measurement plays exactly these.
struct FightSoundLevels {
    float ambientGain, engineGain, enginePitch;
    SoundPlay otherFire; // pitch 1: the per-shot spread comes on top
    float hitGain;       // a shot's hit on a shield or a rock
};
FightSoundLevels fightSoundLevels(float speed);
// The factor on otherFire's gain for a shot of weapon type (0 to 4).
float otherFireTrim(int type);
