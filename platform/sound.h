// SPDX-License-Identifier: MIT
// sound.h -- the sound service: one OpenAL Soft device, sounds from WAV files, a pool of sources
// and a few loops, a listener that moves with the view. Only platform/sound.cpp includes OpenAL.
//
// Every call is safe without a device: while the service is closed (never opened, no device,
// SKARVION_SOUND=0 or after closeSound) each call does nothing and returns the failure value.
// Positions are world units in the game's right-handed axes; distances attenuate as the inverse
// of the distance beyond kSoundNearDistance, down to a floor at kSoundFarDistance, so the whole
// field stays audible, quieter far away. Calls come from one thread (the game's).
#pragma once

struct SoundVector {
    float x = 0, y = 0, z = 0;
};

using SoundId = int;             // a loaded sound, 0 and up
constexpr SoundId kNoSound = -1; // a sound that did not load: playing it does nothing
using LoopId = int;              // a looping source, 0 and up
constexpr LoopId kNoLoop = -1;

constexpr int kSoundSources = 16;        // one-shot sources playing at once; the oldest gives way
constexpr int kSoundLoops = 4;           // looping sources at most
constexpr int kMaxSounds = 32;           // sounds loaded at most
constexpr float kSoundNearDistance = 4;  // world units: full level up to here
constexpr float kSoundFarDistance = 120; // world units: no quieter beyond here

// Opens the default output device and a context once, with OpenAL Soft's output limiter asked
// for (many loud sounds at once are compressed rather than clipped; the user's own settings of
// stereo and HRTF output stay theirs). On success the service is open and master gain (0 to 1) is
// set. With no device, or one that fails, it prints "Sound: no audio
// device; playing without sound" once on stderr and stays closed. OpenAL Soft's and ALSA's own
// log lines are kept off the console (an ALSOFT_LOGLEVEL set by the user still counts). Later
// calls return whether the service is open and change nothing.
bool openSound(float masterGain);
bool soundOpen(); // the service is open and sounds can play

// Loads a WAV file (path relative to the working folder) into a buffer. A file that is missing
// or not a PCM WAV is reported once on stderr, naming it, and gives kNoSound; so does a closed
// service (silently) or a full table of kMaxSounds.
SoundId loadSound(const char* path);

// Puts the listener at position facing forward with up (unit vectors, need not be exact).
void setListener(const SoundVector& position, const SoundVector& forward, const SoundVector& up);

// Plays sound once at position with gain (0 to 1 and a little over) on a free pool source, or
// on the one started longest ago when all kSoundSources play.
void playSoundAt(SoundId sound, const SoundVector& position, float gain);
// How one play of a sound differs from the plain one.
struct SoundPlay {
    float gain = 1;                          // 0 to 1 and a little over
    float pitch = 1;                         // 0.5 to 2 (1: as recorded)
    float nearDistance = kSoundNearDistance; // world units of full level: louder from afar
};
// Plays sound once at position as playSoundAt does, with the pitch and near distance of how.
void playSoundWith(SoundId sound, const SoundVector& position, const SoundPlay& how);
// Plays sound once at the listener, unattenuated and unpanned (the menu's sounds).
void playSoundHere(SoundId sound, float gain);

// Starts sound looping on a source of its own, silent (gain 0) until setLoop raises it. A
// positional loop is heard from where setLoopPosition puts it; another one from the listener.
// kNoLoop when the service is closed, the sound is kNoSound or every loop is taken.
LoopId startLoop(SoundId sound, bool positional);
void setLoopPosition(LoopId loop, const SoundVector& position);
void setLoopLevel(LoopId loop, float pitch, float gain); // pitch 0.5 to 2 (1: as recorded)

void setMasterGain(float gain); // 0 to 1 over everything

// True, once, when the open device has gone away (headphones unplugged, the sound server dead:
// OpenAL Soft's connection status): it says "Sound: the audio device is gone; playing on without
// sound" on stderr and closes the service, so every later call does nothing. False otherwise,
// and always where the library cannot tell. Cheap: call it once a frame.
bool soundDeviceLost();

// Holds every sound playing now where it is (the pause); sounds started afterwards (the
// interface's) play as usual and are not touched by resumeSounds, which lets the held ones go on
// from where they stood.
void pauseSounds();
void resumeSounds();

// Stops every source and releases sources, buffers, context and device. The service is then
// closed for good (openSound does not open it again). Safe to call twice or when never opened.
void closeSound();
