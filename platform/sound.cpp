// SPDX-License-Identifier: MIT
// sound.cpp -- the sound service on OpenAL Soft: device, context, buffers and sources
#include "platform/sound.h"

#include "platform/wavFile.h"

#include <AL/al.h>    // sources, buffers, listener
#include <AL/alc.h>   // device and context
#include <AL/alext.h> // ALC_OUTPUT_LIMITER_SOFT; ALC_CONNECTED, a device gone (ALC_EXT_disconnect)
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h> // ALSA's error handler, looked up in the copy OpenAL Soft has loaded
#include <string>

namespace {

// The output limiter on: a loud fight is compressed, never clipped. Nothing else is asked for,
// so the user's OpenAL Soft settings (stereo encoding, HRTF) decide the rest.
const ALCint kContextAttributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
constexpr float kRolloff = 0.5f; // halves the inverse-distance fall-off: far rocks still heard

enum class State { Unopened, Open, Closed };

struct Service {
    State state = State::Unopened;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint buffers[kMaxSounds] = {};
    int bufferCount = 0;
    ALuint sources[kSoundSources] = {};
    unsigned startedAt[kSoundSources] = {}; // order of the last start: the smallest is the oldest
    unsigned starts = 0;
    int sourceCount = 0;
    ALuint loops[kSoundLoops] = {};
    int loopCount = 0;
};
Service service; // the one device of the process

// ALSA prints its own lines for every device it probes and cannot open; the one line the game
// prints says it all. Its handler is variadic: the no-op takes the same arguments.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceLibraryLogs() {
    setenv("ALSOFT_LOGLEVEL", "0", 0); // OpenAL Soft's "AL lib: (EE)" lines; the user's wins
    // The ALSA OpenAL Soft uses (linked, or opened when it probes for devices) is this one
    // library of the process: its error handler set here holds for it. It stays loaded, so the
    // handler is not lost to an unload. Without ALSA there is nothing to silence.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(quietAlsa);
}

bool isOpen() {
    return service.state == State::Open;
}

void release() {
    Service& s = service;
    for (int i = 0; i < s.sourceCount; ++i)
        alSourceStop(s.sources[i]);
    for (int i = 0; i < s.loopCount; ++i)
        alSourceStop(s.loops[i]);
    if (s.sourceCount)
        alDeleteSources(s.sourceCount, s.sources);
    if (s.loopCount)
        alDeleteSources(s.loopCount, s.loops);
    if (s.bufferCount)
        alDeleteBuffers(s.bufferCount, s.buffers);
    s.sourceCount = s.loopCount = s.bufferCount = 0;
    alcMakeContextCurrent(nullptr);
    if (s.context)
        alcDestroyContext(s.context);
    if (s.device)
        alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
}

// Sources one at a time, so a device that gives fewer than asked still plays with what it gave.
int makeSources(ALuint* out, int wanted) {
    int made = 0;
    while (made < wanted) {
        alGetError();
        alGenSources(1, &out[made]);
        if (alGetError() != AL_NO_ERROR)
            break;
        alSourcef(out[made], AL_REFERENCE_DISTANCE, kSoundNearDistance);
        alSourcef(out[made], AL_MAX_DISTANCE, kSoundFarDistance);
        alSourcef(out[made], AL_ROLLOFF_FACTOR, kRolloff);
        ++made;
    }
    return made;
}

ALenum formatOf(const WavSound& sound) {
    if (sound.channels == 1)
        return sound.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return sound.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

bool validSound(SoundId sound) {
    return isOpen() && sound >= 0 && sound < service.bufferCount;
}

bool validLoop(LoopId loop) {
    return isOpen() && loop >= 0 && loop < service.loopCount;
}

// A source not playing, else the one started longest ago.
ALuint freeSource() {
    Service& s = service;
    int pick = 0;
    for (int i = 0; i < s.sourceCount; ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(s.sources[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) { // a paused one waits for its resume
            pick = i;
            break;
        }
        if (s.startedAt[i] < s.startedAt[pick])
            pick = i;
    }
    s.startedAt[pick] = ++s.starts;
    alSourceStop(s.sources[pick]);
    return s.sources[pick];
}

void play(SoundId sound, bool relative, const SoundVector& position, const SoundPlay& how) {
    if (!validSound(sound) || service.sourceCount == 0)
        return;
    const ALuint source = freeSource();
    alSourcei(source, AL_BUFFER, ALint(service.buffers[sound]));
    alSourcei(source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
    alSourcef(source, AL_GAIN, how.gain);
    alSourcef(source, AL_PITCH, how.pitch); // every play sets both: a source is used again
    alSourcef(source, AL_REFERENCE_DISTANCE, how.nearDistance);
    alSourcePlay(source);
}

SoundPlay plainPlay(float gain) {
    SoundPlay how;
    how.gain = gain;
    return how;
}

} // namespace

bool openSound(float masterGain) {
    Service& s = service;
    if (s.state != State::Unopened)
        return isOpen();
    s.state = State::Closed;
    silenceLibraryLogs();
    s.device = alcOpenDevice(nullptr);
    if (s.device)
        s.context = alcCreateContext(s.device, kContextAttributes);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        release();
        std::fprintf(stderr, "Sound: no audio device; playing without sound\n");
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    s.sourceCount = makeSources(s.sources, kSoundSources);
    s.loopCount = 0;
    s.state = State::Open;
    setMasterGain(masterGain);
    return true;
}

bool soundOpen() {
    return isOpen();
}

SoundId loadSound(const char* path) {
    Service& s = service;
    if (!isOpen() || s.bufferCount >= kMaxSounds)
        return kNoSound;
    WavSound wav;
    std::string error;
    if (!readWavFile(path, wav, error)) {
        std::fprintf(stderr, "Sound: %s: %s; that sound is silent\n", path, error.c_str());
        return kNoSound;
    }
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return kNoSound;
    alBufferData(buffer, formatOf(wav), wav.pcm.data(), ALsizei(wav.pcm.size()), wav.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        std::fprintf(stderr, "Sound: %s: cannot be loaded; that sound is silent\n", path);
        return kNoSound;
    }
    s.buffers[s.bufferCount] = buffer;
    return s.bufferCount++;
}

void setListener(const SoundVector& position, const SoundVector& forward, const SoundVector& up) {
    if (!isOpen())
        return;
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void playSoundAt(SoundId sound, const SoundVector& position, float gain) {
    play(sound, false, position, plainPlay(gain));
}

void playSoundWith(SoundId sound, const SoundVector& position, const SoundPlay& how) {
    play(sound, false, position, how);
}

void playSoundHere(SoundId sound, float gain) {
    play(sound, true, SoundVector(), plainPlay(gain));
}

LoopId startLoop(SoundId sound, bool positional) {
    Service& s = service;
    if (!validSound(sound) || s.loopCount >= kSoundLoops)
        return kNoLoop;
    if (makeSources(&s.loops[s.loopCount], 1) != 1)
        return kNoLoop;
    const ALuint source = s.loops[s.loopCount];
    alSourcei(source, AL_BUFFER, ALint(s.buffers[sound]));
    alSourcei(source, AL_LOOPING, AL_TRUE);
    alSourcei(source, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_GAIN, 0);
    alSourcePlay(source);
    return s.loopCount++;
}

void setLoopPosition(LoopId loop, const SoundVector& position) {
    if (validLoop(loop))
        alSource3f(service.loops[loop], AL_POSITION, position.x, position.y, position.z);
}

void setLoopLevel(LoopId loop, float pitch, float gain) {
    if (!validLoop(loop))
        return;
    alSourcef(service.loops[loop], AL_PITCH, pitch);
    alSourcef(service.loops[loop], AL_GAIN, gain);
}

namespace {
// Every source of the service, the pool's and the loops', to pause or resume them together.
template <class Each> void forEverySource(Each each) {
    for (int i = 0; i < service.sourceCount; ++i)
        each(service.sources[i]);
    for (int i = 0; i < service.loopCount; ++i)
        each(service.loops[i]);
}
} // namespace

void pauseSounds() {
    if (!isOpen())
        return;
    forEverySource([](ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            alSourcePause(source);
    });
}

void resumeSounds() {
    if (!isOpen())
        return;
    forEverySource([](ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED)
            alSourcePlay(source);
    });
}

void setMasterGain(float gain) {
    if (isOpen())
        alListenerf(AL_GAIN, gain);
}

bool soundDeviceLost() {
    Service& s = service;
    if (!isOpen())
        return false;
    static const bool canTell = alcIsExtensionPresent(s.device, "ALC_EXT_disconnect") == ALC_TRUE;
    if (!canTell)
        return false;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(s.device, ALC_CONNECTED, 1, &connected);
    if (connected)
        return false;
    std::fprintf(stderr, "Sound: the audio device is gone; playing on without sound\n");
    release();
    s.state = State::Closed;
    return true;
}

void closeSound() {
    if (service.state == State::Open)
        release();
    service.state = State::Closed;
}
