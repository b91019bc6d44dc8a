// SPDX-License-Identifier: MIT
// simulationBench.cpp -- one simulation step over the full field: the craft, the shots, and the
// opaque pass's culling
#include "bench/benchField.h"
#include "flight/LocalPlayer.h"
#include "flight/Rival.h"
#include "flight/Projectile.h"
#include "flight/projectileList.h"
#include "scene/Matrix4.h"
#include "scene/Object3d.h"
#include "shell/frameLoop.h"
#include "match/rivals.h"
#include "events/gameEvents.h"
#include "shell/gameSound.h"
#include "shell/globals.h"
#include "view/Frustum.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

constexpr float kStep = 1.0f / 60; // seconds: a step at 60 frames per second
constexpr float kShotSpeed = 40;   // world units per second
constexpr float kShotHalfSize = 0.1f;

struct Launch {
    Vector3 position, velocity;
};

// Shots spread through the field, each flying its own way, the way a long fight leaves them.
std::vector<Launch> launches(const BenchField& field, int count) {
    std::vector<Launch> out;
    for (int i = 0; i < count; ++i) {
        const Vector3 direction =
            normalize(randomPointIn(Vector3(-1, -1, -1), Vector3(1, 1, 1)) + Vector3(0.01f, 0, 0));
        out.push_back({randomPointIn(field.lowCorner, field.highCorner), direction * kShotSpeed});
    }
    return out;
}

// Puts every shot back at its launch with its full life; shots spent on an asteroid in the last
// step are made again, shots the rivals fired are dropped.
void relaunch(const std::vector<Launch>& launch, Player* owner) {
    while (gProjectiles.size() > launch.size()) {
        delete gProjectiles.back();
        gProjectiles.pop_back();
    }
    while (gProjectiles.size() < launch.size())
        addProjectile(new Projectile(0, Vector3(), kShotHalfSize, owner));
    size_t i = 0;
    for (Projectile* shot : gProjectiles) {
        shot->position = launch[i].position;
        shot->velocity = launch[i].velocity;
        shot->lifetime = 100;
        ++i;
    }
}

void clearShots() {
    for (Projectile* shot : gProjectiles)
        delete shot;
    gProjectiles.clear();
}

// The craft's own step: regeneration, speed, motion and the collision scan over the 441
// asteroids. It flies at full throttle from the start of the flight slab, put back every step.
void BM_playerUpdate(benchmark::State& state) {
    BenchField field;
    LocalPlayer& craft = *field.craft();
    craft.throttle = 10;
    const Vector3 start = craft.position;
    for (auto _ : state) {
        craft.position = start;
        craft.speed = 5;
        craft.update(kStep);
        benchmark::DoNotOptimize(craft.position);
    }
    state.counters["objects"] = double(gObjectList.size());
}
BENCHMARK(BM_playerUpdate)->Unit(benchmark::kMicrosecond);

// Rivals spawned around the craft, put back where they started before every step, too strong
// to die: the step times their pilots, their flight and their firing, not their replacement.
class BenchRivals {
  public:
    explicit BenchRivals(int count) {
        startRivals(count);
        for (const Rival* rival : liveRivals())
            starts_.push_back(rival->position);
    }
    ~BenchRivals() { clearRivals(); }
    void reset() {
        for (size_t i = 0; i < starts_.size(); ++i) {
            Rival& rival = *liveRivals()[i];
            rival.position = starts_[i];
            rival.shield = 1e9f;
        }
    }

  private:
    std::vector<Vector3> starts_;
};

// Times one call of step with shots in flight and rivals rivals; the relaunch between calls is
// not timed.
template <typename Step> void timeWithShots(benchmark::State& state, Step step, int rivals = 0) {
    BenchField field;
    const std::vector<Launch> launch = launches(field, int(state.range(0)));
    BenchRivals flying(rivals);
    field.craft()->clock = 10; // long past the time rivals let a new craft be
    for (auto _ : state) {
        relaunch(launch, field.craft());
        flying.reset();
        const auto begin = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    state.counters["shots"] = double(launch.size());
    clearShots();
}

void BM_updateProjectiles(benchmark::State& state) {
    timeWithShots(state, [] { updateProjectiles(kStep); });
}
BENCHMARK(BM_updateProjectiles)
    ->Arg(0)
    ->Arg(50)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The whole simulation step of a frame in flight: every shot, then the craft; and the same with
// eight rivals hunting the craft, right after it, for the rivals' share of the step.
void BM_simulationStep(benchmark::State& state) {
    timeWithShots(state, [] { updateWorld(kStep); });
}
BENCHMARK(BM_simulationStep)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_simulationStepWithRivals(benchmark::State& state) {
    const auto step = [] { updateWorld(kStep); };
    timeWithShots(state, step, kMaxRivals);
    state.counters["rivals"] = kMaxRivals;
}
BENCHMARK(BM_simulationStepWithRivals)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A real fight's step: no scripted shots, the rivals (0 or 8) left to fly, hunt the craft, fire
// and die as they do in the game (their shots fly until spent; a dead rival bursts and is
// replaced), the craft kept alive. The first 300 steps (five seconds: the rivals close in and
// open fire) are not timed; then each step is, as the fight goes on.
void BM_fightStep(benchmark::State& state) {
    BenchField field;
    startRivals(int(state.range(0)));
    field.craft()->clock = 10; // long past the time rivals let a new craft be
    const auto step = [&field] {
        field.craft()->shield = 100; // the target stays
        updateWorld(kStep);
    };
    for (int n = 0; n < 300; ++n)
        step();
    double shots = 0, steps = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        shots += double(gProjectiles.size());
        ++steps;
    }
    state.counters["rivals"] = double(state.range(0));
    state.counters["shots_in_flight"] = steps > 0 ? shots / steps : 0;
    clearRivals();
    clearShots();
}
BENCHMARK(BM_fightStep)->Arg(0)->Arg(8)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The game's sound on OpenAL Soft's null output (it mixes every source and plays nowhere), with
// the sounds of the game folder. False when it could not open.
bool openBenchSound() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    unsetenv("SKARVION_SOUND");
    char here[4096];
    const bool back = getcwd(here, sizeof here) != nullptr;
    if (chdir(SKARVION_GAME_DIR) != 0)
        return false;
    startGameSound();
    if (back && chdir(here) != 0)
        return false;
    return true;
}

// The step of a frame in flight with 200 shots, as above, with the game's sound listening (1)
// beside the same step without it (0): every firing, hit and bounce goes to the sound, which
// starts at most a few sounds a frame, and the frame's sound update runs after the step.
void BM_simulationStepSound(benchmark::State& state) {
    static const bool opened = openBenchSound();
    const bool withSound = state.range(1) == 1 && opened;
    const bool menu = gInMenu;
    gInMenu = false; // the engine and the ambient bed at their flight levels
    if (withSound) {
        addGameListener(gameSoundListener());
        timeWithShots(state, [] {
            updateWorld(kStep);
            updateGameSound();
        });
    } else {
        timeWithShots(state, [] { updateWorld(kStep); });
    }
    removeGameListener(gameSoundListener());
    gInMenu = menu;
    if (state.range(1) == 1 && !opened)
        state.SkipWithError("the sound could not open on OpenAL Soft's null output");
}
BENCHMARK(BM_simulationStepSound)
    ->ArgNames({"shots", "sound"})
    ->Args({200, 0})
    ->Args({200, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The sound's most work in a frame, alone: the six new sounds a frame may start (bounces at the
// craft), then the frame's update of the listener and the two loops.
void BM_soundFrameAtMost(benchmark::State& state) {
    static const bool opened = openBenchSound();
    if (!opened) {
        state.SkipWithError("the sound could not open on OpenAL Soft's null output");
        return;
    }
    BenchField field;
    const bool menu = gInMenu;
    gInMenu = false;
    GameListener& sound = *gameSoundListener();
    const Object3d& rock = *gObjectList.front();
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i)
            sound.onBounce(*field.craft(), rock);
        updateGameSound();
    }
    gInMenu = menu;
}
BENCHMARK(BM_soundFrameAtMost)->Unit(benchmark::kMicrosecond);

// The projection the game sets (80 degrees, the 1280 x 1024 display, near 0.1, far 200) times
// the chase view from behind the craft at the start of the flight, looking along +x.
Matrix4 viewProjection(const Vector3& eye) {
    Matrix4 projection;
    const float f = 1 / std::tan(40 * 3.14159265f / 180), aspect = 1280.0f / 1024, n = 0.1f,
                far = 200;
    projection.at(0, 0) = f / aspect;
    projection.at(1, 1) = f;
    projection.at(2, 2) = (far + n) / (n - far);
    projection.at(2, 3) = 2 * far * n / (n - far);
    projection.at(3, 2) = -1;
    Matrix4 view; // looking along +x with +y up: eye-space -z is world +x
    view.at(0, 2) = 1;
    view.at(1, 1) = 1;
    view.at(2, 0) = -1;
    view.at(3, 3) = 1;
    view.at(0, 3) = -eye.z;
    view.at(1, 3) = -eye.y;
    view.at(2, 3) = eye.x;
    return multiplyMatrices(projection, view);
}

// The planes as Frustum::extract makes them from GL's matrices.
Frustum frustumOf(const Matrix4& k) {
    Frustum frustum;
    auto combine = [&k](Plane& plane, int row, float sign) {
        plane.set(k.at(3, 0) + sign * k.at(row, 0), k.at(3, 1) + sign * k.at(row, 1),
                  k.at(3, 2) + sign * k.at(row, 2), k.at(3, 3) + sign * k.at(row, 3));
    };
    combine(frustum.planes[Frustum::kLeft], 0, 1);
    combine(frustum.planes[Frustum::kRight], 0, -1);
    combine(frustum.planes[Frustum::kBottom], 1, 1);
    combine(frustum.planes[Frustum::kTop], 1, -1);
    combine(frustum.planes[Frustum::kNear], 2, 1);
    combine(frustum.planes[Frustum::kFar], 2, -1);
    return frustum;
}

// The opaque pass's test of every object of gObjectList (441 asteroids and the craft).
void BM_cullAll(benchmark::State& state) {
    BenchField field;
    const Frustum frustum =
        frustumOf(viewProjection(field.craft()->position + Vector3(-1, 0.5f, 0)));
    int visible = 0;
    for (auto _ : state) {
        for (Object3d* object : gObjectList)
            object->cull(frustum);
        benchmark::ClobberMemory();
    }
    for (const Object3d* object : gObjectList)
        visible += object->culled ? 0 : 1;
    state.counters["objects"] = double(gObjectList.size());
    state.counters["visible"] = visible;
}
BENCHMARK(BM_cullAll)->Unit(benchmark::kMicrosecond);

} // namespace
