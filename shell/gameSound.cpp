// SPDX-License-Identifier: MIT
// gameSound.cpp -- the sound listener: which sound each event plays, where and how loud
#include "shell/gameSound.h"

#include "flight/LocalPlayer.h"
#include "flight/Projectile.h"
#include "flight/Weapon.h"
#include "platform/sound.h"
#include "events/gameEvents.h"
#include "match/gameSeed.h"
#include "shell/globals.h"
#include "settings/Settings.h"
#include "match/rivals.h"
#include "view/Camera.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The sounds, in the order of kSoundFiles; the five firing sounds first, in weapon type order.
enum Cue {
    kFirePlasma,
    kFireEnergy,
    kFireBlue,
    kFireLightning,
    kFireCool,
    kRockHit,
    kShieldHit,
    kBounce,
    kEngine,
    kAmbient,
    kMenuClick,
    kOk,
    kDeath,
    kHitWarning,
    kKillConfirm,
    kCueCount
};
const char* const kSoundFiles[kCueCount] = {
    "Sounds/plasma_fire.wav",    "Sounds/energy_fire.wav", "Sounds/blue_fire.wav",
    "Sounds/lightning_fire.wav", "Sounds/cool_fire.wav",   "Sounds/rock_hit.wav",
    "Sounds/shield_hit.wav",     "Sounds/bounce.wav",      "Sounds/engine.wav",
    "Sounds/ambient.wav",        "Sounds/menu_click.wav",  "Sounds/ok.wav",
    "Sounds/death.wav",          "Sounds/hit_warning.wav", "Sounds/kill_confirm.wav"};

// Levels (0 to 1) of each sound at the near distance, before the master volume.
constexpr float kFireGain = 0.9f;
constexpr float kHitGain = 1.0f;
constexpr float kBounceGain = 1.0f;
constexpr float kDeathGain = 1.0f;
// With rivals many of these play at once, near by: 6 dB of headroom for them, so a busy fight
// stays under full scale (OpenAL Soft's limiter takes what is left).
constexpr float kFightNearScale = 0.5f;
constexpr float kMenuClickGain = 0.5f;
constexpr float kOkGain = 0.6f;
constexpr float kAmbientFlightGain = 0.22f; // a bed under everything, not over it
constexpr float kAmbientMenuGain = 0.11f;   // and softer under the menu
// The engine from a stand-still to full speed (|speed| 10): level and pitch rise together.
constexpr float kFullSpeed = 10;
constexpr float kEngineIdleGain = 0.12f, kEngineFullGain = 0.35f;
// With rivals the bed is 7 dB lower: room for the fight's sounds above it, under full scale.
constexpr float kFightBedScale = 0.45f;
// Another craft's fire carries: full level up to this distance (world units) instead of the
// rocks' 4, so a rival shooting 30 units off stands clear of the engine and the ambient bed.
constexpr float kFireNearDistance = 22;
constexpr float kOtherFireGain = 0.5f; // and a little under one's own guns
// Lightning's crackle has the least energy of the five for its peak: 2 dB more keeps it as
// clear of the bed as the others.
constexpr float kOtherFireTrim[5] = {1, 1, 1, 1.26f, 1};
constexpr float kPitchSpread = 0.04f; // each shot's pitch within 4 % of the sample's
constexpr float kHitWarningGain = 0.7f;
constexpr float kKillConfirmGain = 0.6f;
constexpr float kEngineIdlePitch = 0.8f, kEngineFullPitch = 1.6f;
// New one-shots a frame at most: a burst of hits in one step plays the first few, and the sound's
// work per frame stays bounded however many shots are in flight.
constexpr int kMaxStartsPerFrame = 6;
// Loops change level by at most this much a second: they fade in, out and between the menu and
// the flight without a step.
constexpr float kLoopFadePerSecond = 1.0f;

// The settings' effects and ambient levels, 0 to 1, over the master volume.
float effectsLevel() {
    return float(gSettings.effectsVolume) / 100;
}
float ambientLevel() {
    return float(gSettings.ambientVolume) / 100;
}

SoundVector toSound(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// value moved toward target by at most step.
float approach(float value, float target, float step) {
    if (value < target)
        return std::fmin(value + step, target);
    return std::fmax(value - step, target);
}

class GameSound final : public GameListener {
  public:
    void load() {
        for (int cue = 0; cue < kCueCount; ++cue)
            sounds_[cue] = loadSound(kSoundFiles[cue]);
        ambient_ = startLoop(sounds_[kAmbient], false);
        engine_ = startLoop(sounds_[kEngine], true);
    }

    void onMenuChoice() override {
        if (mayStart())
            playSoundHere(sounds_[kMenuClick], kMenuClickGain * effectsLevel());
    }
    void onFlightStart() override {
        if (mayStart())
            playSoundHere(sounds_[kOk], kOkGain * effectsLevel());
    }
    void onFire(const Player& craft, const Weapon& weapon) override {
        if (!weapon.armed())
            return;
        // Between the two muzzles: both shots leave at once.
        const Vector3 guns = craft.position + (weapon.mountA + weapon.mountB) * 0.5f;
        if (!rivalsInPlay()) { // the game's sound as it always was
            play(kFirePlasma + weapon.type, guns, kFireGain);
            return;
        }
        SoundPlay how;
        const bool mine = &craft == gLocalPlayer;
        how.gain =
            (mine ? kFireGain : kOtherFireGain * otherFireTrim(weapon.type)) * effectsLevel();
        how.nearDistance = kFireNearDistance;
        how.pitch = 1 + kPitchSpread * (2 * nextUnit() - 1); // a burst is not one sample
        if (mayStart())
            playSoundWith(sounds_[kFirePlasma + weapon.type], toSound(guns), how);
    }
    void onShotHit(const Projectile& shot, const Object3d& target, const Vector3& point) override {
        const bool shield = dynamic_cast<const Player*>(&target) != nullptr;
        play(shield ? kShieldHit : kRockHit, point, kHitGain * nearScale());
        if (rivalsInPlay() && &target == gLocalPlayer && shot.owner != gLocalPlayer && mayStart())
            playSoundHere(sounds_[kHitWarning],
                          kHitWarningGain * effectsLevel()); // you are being hit
    }
    void onBounce(const Player& craft, const Object3d&) override {
        play(kBounce, craft.position, kBounceGain * nearScale());
    }
    void onDeath(const Player& craft, const Player* killer) override {
        play(kDeath, craft.position, kDeathGain * nearScale());
        if (rivalsInPlay() && killer && killer == gLocalPlayer && &craft != gLocalPlayer &&
            mayStart())
            playSoundHere(sounds_[kKillConfirm],
                          kKillConfirmGain * effectsLevel()); // a kill of yours
    }
    void onQuit() override { closeSound(); }

    void update(float seconds) {
        startsThisFrame_ = 0;
        if (gCamera)
            setListener(toSound(gCamera->eye), toSound(gCamera->target->forward),
                        toSound(gCamera->target->up));
        const float fade = seconds * kLoopFadePerSecond;
        const float bed = rivalsInPlay() ? kFightBedScale : 1;
        ambientGain_ =
            approach(ambientGain_, gInMenu ? kAmbientMenuGain : kAmbientFlightGain * bed, fade);
        setLoopLevel(ambient_, 1, ambientGain_ * ambientLevel());

        const LocalPlayer* craft = gLocalPlayer;
        const bool flying = !gInMenu && craft && craft->alive;
        const float speed = flying ? std::fmin(std::fabs(craft->speed) / kFullSpeed, 1.0f) : 0;
        engineGain_ = approach(
            engineGain_,
            flying ? bed * (kEngineIdleGain + speed * (kEngineFullGain - kEngineIdleGain)) : 0,
            fade);
        if (craft)
            setLoopPosition(engine_, toSound(craft->position));
        setLoopLevel(engine_, kEngineIdlePitch + speed * (kEngineFullPitch - kEngineIdlePitch),
                     engineGain_ * effectsLevel());
    }

  private:
    static float nearScale() { return rivalsInPlay() ? kFightNearScale : 1; }
    // The pitch's own draws (not rand(): a game without rivals draws what it always drew).
    float nextUnit() {
        pitchState_ = pitchState_ * 1664525u + 1013904223u;
        return float(pitchState_ >> 8) * (1.0f / 16777216.0f);
    }
    bool mayStart() {
        if (startsThisFrame_ >= kMaxStartsPerFrame)
            return false;
        ++startsThisFrame_;
        return true;
    }
    void play(int cue, const Vector3& where, float gain) {
        if (mayStart())
            playSoundAt(sounds_[cue], toSound(where), gain * effectsLevel());
    }

    SoundId sounds_[kCueCount] = {};
    int startsThisFrame_ = 0; // one-shots started since the last update
    uint32_t pitchState_ = 0x9E3779B9u;
    LoopId ambient_ = kNoLoop;
    LoopId engine_ = kNoLoop;
    float ambientGain_ = 0; // both loops start silent and fade in
    float engineGain_ = 0;
};

GameSound gameSound; // lives to the end of the process: the event list borrows it

} // namespace

FightSoundLevels fightSoundLevels(float speed) {
    FightSoundLevels levels;
    levels.ambientGain = kAmbientFlightGain * kFightBedScale;
    levels.engineGain =
        kFightBedScale * (kEngineIdleGain + speed * (kEngineFullGain - kEngineIdleGain));
    levels.enginePitch = kEngineIdlePitch + speed * (kEngineFullPitch - kEngineIdlePitch);
    levels.otherFire.gain = kOtherFireGain;
    levels.otherFire.nearDistance = kFireNearDistance;
    levels.hitGain = kHitGain * kFightNearScale;
    return levels;
}

float otherFireTrim(int type) {
    return type >= 0 && type < 5 ? kOtherFireTrim[type] : 1;
}

std::optional<int> parseVolume(const char* text) {
    const std::optional<uint32_t> value = parseSeed(text); // the same plain decimal number
    if (!value || *value > 100)
        return std::nullopt;
    return int(*value);
}

int requestedVolume() {
    const char* text = std::getenv(kVolumeVariable);
    if (!text)
        return gSettings.masterVolume; // the variable wins over the settings' master volume
    if (const std::optional<int> volume = parseVolume(text))
        return *volume;
    std::fprintf(stderr, "%s is not a number from 0 to 100; using %d\n", kVolumeVariable,
                 kDefaultVolume);
    return kDefaultVolume;
}

bool soundRequested() {
    const char* text = std::getenv(kSoundVariable);
    if (!text || !*text || std::strcmp(text, "1") == 0)
        return true;
    if (std::strcmp(text, "0") == 0)
        return false;
    std::fprintf(stderr, "%s is neither 0 nor 1; playing with sound\n", kSoundVariable);
    return true;
}

GameListener* gameSoundListener() {
    return &gameSound;
}

void startGameSound() {
    static bool started = false;
    if (started || !soundRequested())
        return;
    started = true;
    const int volume = requestedVolume();
    if (!openSound(float(volume) / 100))
        return;
    gameSound.load();
    addGameListener(&gameSound);
    std::atexit(closeSound); // every other way out: the device is closed, its file completed
}

void applySoundSettings() {
    if (soundOpen() && !std::getenv(kVolumeVariable))
        setMasterGain(float(gSettings.masterVolume) / 100);
}

void updateGameSound() {
    if (soundDeviceLost())
        return; // said once; the game plays on silent, every sound call now a no-op
    if (soundOpen())
        gameSound.update(gFrameSeconds);
}
