// SPDX-License-Identifier: MIT
// simBench.cpp -- skarvion-sim-bench: a whole fight with no window, GL or sound, stepped by the
// fixed-step driver for a fixed number of steps. The player's craft flies on a rival's pilot
// against eight rivals in the rock field; crafts die, rivals are replaced, the player's craft is
// respawned. Prints the step's median and 99th percentile and the allocations per step.
//
//   skarvion-sim-bench [STEPS]   (default 3600: a minute of play at 60 steps a second)
#include "bench/sampleStats.h"
#include "bench/benchField.h"
#include "events/gameEvents.h"
#include "flight/LocalPlayer.h"
#include "flight/Rival.h"
#include "flight/RivalPilot.h"
#include "flight/RivalRandom.h"
#include "flight/Projectile.h"
#include "flight/Weapon.h"
#include "flight/projectileList.h"
#include "match/FixedStepClock.h"
#include "match/flightStart.h"
#include "match/respawn.h"
#include "match/rivals.h"
#include "match/wrecks.h"
#include "scene/Object3d.h"
#include "scene/worldGlobals.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

long allocations =
    0; // every operator new of the process; the steps' share is taken as a difference

constexpr int kDefaultSteps = 3600;
constexpr int kRivals = 8;
constexpr float kRespawnAfterSeconds = 2; // the player's craft waits this long, dead, before Enter

// Counts the deaths and the rivals that joined after the first ones.
class FightCount final : public GameListener {
  public:
    int deaths = 0, spawns = 0;
    void onDeath(const Player&, const Player*) override { ++deaths; }
    void onSpawn(const Player&) override { ++spawns; }
};

Vector3 gFieldMiddle; // where the player's pilot loiters without a target
PilotMemory gPlayerPilot;

// The bench's flight start: a new craft for the player at a random spot of the flight slab, as
// the game places it, armed with the first two weapons.
void benchStartFlight() {
    Vector3 spawn = randomVector(-50, 50);
    spawn.x = spawn.x * 0.1f - 55;
    gLocalPlayer = new LocalPlayer(nullptr, spawn, gSpawnDirection);
    gLocalPlayer->createPrimary(0);
    gLocalPlayer->createSecondary(1);
    // Ten times the regeneration of a craft: the player's craft outlasts a few rivals, so the
    // fight has the rivals' deaths and replacements as well as its own.
    gLocalPlayer->shieldRegen *= 10;
    gPlayerPilot = PilotMemory();
    tellSpawn(*gLocalPlayer);
}

PilotWeapon pilotWeapon(const Weapon* weapon) {
    PilotWeapon out;
    if (weapon && weapon->armed())
        out = {true, weapon->shotSpeed, weapon->energyCost, weapon->damage};
    return out;
}

// The player's craft hunts the nearest live rival the way a rival hunts it.
void flyPlayer(float seconds) {
    LocalPlayer& craft = *gLocalPlayer;
    if (!craft.alive)
        return;
    PilotView view;
    view.seconds = seconds;
    view.position = craft.position;
    view.forward = craft.forward;
    view.up = craft.up;
    view.right = craft.right;
    view.energy = craft.energy;
    view.primary = pilotWeapon(craft.primary);
    view.secondary = pilotWeapon(craft.secondary);
    view.home = gFieldMiddle;
    float nearest = 1e30f;
    for (const Rival* rival : liveRivals()) {
        const float d = length(rival->position - craft.position);
        if (rival->alive && d < nearest) {
            nearest = d;
            view.hasTarget = true;
            view.targetPosition = rival->position;
            view.targetVelocity = rival->forward * rival->speed;
        }
    }
    // The player's craft flies as a Normal, steady rival would, on draws of its own.
    static RivalRandom draws(1);
    static const PilotTraits traits = pilotTraits(Skill::Normal, Personality::Steady);
    view.shield = craft.shield;
    const PilotOrders orders = decidePilot(view, gPlayerPilot, traits, draws);
    craft.yaw(orders.yaw);
    craft.pitch(orders.pitch);
    craft.throttle = std::max(-10.0f, std::min(10.0f, orders.throttle));
    if (orders.firePrimary)
        craft.firePrimary();
    if (orders.fireSecondary)
        craft.fireSecondary();
}

} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::atoi(argv[1]) : kDefaultSteps;
    if (steps <= 0) {
        std::fprintf(stderr, "usage: skarvion-sim-bench [STEPS]\n");
        return 2;
    }
    BenchField field; // the rock field; its own craft sits out the fight
    gObjectList.remove(field.craft());
    gFieldMiddle = (field.lowCorner + field.highCorner) * 0.5f;
    const size_t rocks = gObjectList.size();
    FightCount count;
    addGameListener(&count);
    setenv("SKARVION_SEED", "1", 0); // the same fight on every run, unless a seed is given
    initRivals();
    gStartFlight = benchStartFlight;
    gSelectedRivals = kRivals;
    beginFlight();            // the craft, the flight's start, then the rivals
    gLocalPlayer->clock = 10; // long past the grace rivals give a new craft

    FixedStepClock clock;
    std::vector<double> stepMicroseconds;
    stepMicroseconds.reserve(size_t(steps));
    float deadFor = 0;
    long stepAllocations = 0;
    int respawns = 0;
    for (int n = 0; n < steps; ++n) {
        if (!gLocalPlayer->alive &&
            (deadFor += FixedStepClock::kStepSeconds) >= kRespawnAfterSeconds) {
            respawnOnKey(kEnterKey);
            deadFor = 0;
            ++respawns;
        }
        const long before = allocations;
        const auto begin = std::chrono::steady_clock::now();
        flyPlayer(FixedStepClock::kStepSeconds);
        clock.run(FixedStepClock::kStepSeconds); // exactly one step
        const auto end = std::chrono::steady_clock::now();
        stepAllocations += allocations - before;
        stepMicroseconds.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }

    std::printf("skarvion-sim-bench: %d steps of %.4f s, %d rivals, %zu rocks%s\n", steps,
                double(FixedStepClock::kStepSeconds), kRivals, rocks,
                field.fromGameData ? "" : " (made-up field: the game data is not generated)");
    std::printf("step median %.1f us, p99 %.1f us, allocations per step %.2f\n",
                percentile(stepMicroseconds, 0.5), percentile(stepMicroseconds, 0.99),
                double(stepAllocations) / steps);
    std::printf("deaths %d, kills %d, losses %d, rivals spawned %d, player respawns %d\n",
                count.deaths, rivalKills(), rivalLosses(), count.spawns - 1 - respawns, respawns);

    for (Projectile* shot : gProjectiles)
        delete shot;
    gProjectiles.clear();
    clearRivals();
    delete gLocalPlayer;
    gLocalPlayer = nullptr;
    freeAllWrecks();
    removeGameListener(&count);
    return 0;
}
