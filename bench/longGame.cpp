// SPDX-License-Identifier: MIT
// longGame.cpp -- the long-game memory check: a scripted flight of many minutes against eight
// rivals, the player's craft flown again each time it dies, resident memory sampled as it goes
//
// The game is set up as it sets itself up (initGame, the rivals, eight of them chosen, OK) and
// flies a fixed script: throttle 5, a slow turn, both guns firing twenty times a second, one
// 1/60 s step a frame, a frame drawn every fourth step (the simulation runs faster than real
// time; the drawing still makes every kind of frame). Enter is pressed whenever the craft is
// dead. Every simulated half minute the resident memory is written down.
//
// Usage, in the game's working folder: skarvion-long-game [MINUTES [WARMUP_MINUTES]]
// MINUTES of simulated play (14), WARMUP_MINUTES left out of the growth (2). Prints one line:
//   warm-rss-mb end-rss-mb highest-rss-mb growth-after-warmup-mb spawns minutes
// where the growth is the highest resident memory after the warm-up less the memory at its end.
#include "flight/LocalPlayer.h"
#include "menu/MenuItem.h"
#include "platform/gl.h"
#include "shell/frameLoop.h"
#include "events/gameEvents.h"
#include "shell/glSetup.h"
#include "shell/globals.h"
#include "match/respawn.h"
#include "match/rivals.h"
#include "shell/worldSetup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr float kStep = 1.0f / 60; // seconds of flight a step
constexpr int kStepsPerSecond = 60;
constexpr int kDrawEvery = 4;      // steps a frame
constexpr int kFireEvery = 3;      // steps: twenty pairs of shots a second
constexpr float kTurn = 0.0025f;   // mouse-look input a step
constexpr int kSampleSeconds = 30; // simulated seconds between two samples
const char* const kSeed = "20261221";

bool exposed = false;
void onBenchDisplay() {
    exposed = true;
}

// Resident memory in megabytes, from /proc/self/statm.
double residentMegabytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class SpawnCount final : public GameListener {
  public:
    void onSpawn(const Player&) override { ++spawns; }
    long spawns = 0;
};

void step(long n) {
    gNowMs += kStep * 1000;
    updateWorld(kStep);
    if (!gLocalPlayer->alive) {
        respawnOnKey(kEnterKey);
        for (int i = 0; i < 5; ++i)
            gLocalPlayer->onKey('w');
        return;
    }
    if (n % kFireEvery == 0) {
        gLocalPlayer->firePrimary();
        gLocalPlayer->fireSecondary();
    }
    gLocalPlayer->mouseLook(kTurn, 0);
}

} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 14;
    const int warmup = argc > 2 ? std::max(0, std::atoi(argv[2])) : 2;
    setenv("SKARVION_SEED", kSeed, 0);
    openGameWindow("Skarvion long game");
    glutDisplayFunc(onBenchDisplay);
    for (int pass = 0; pass < 2000 && !exposed; ++pass)
        glutMainLoopEvent();
    initGame();
    initRivals();
    SpawnCount counter;
    addGameListener(&counter);
    gSelectedRivals = kMaxRivals;
    if (gOkItem)
        gOkItem->click(gOkItem->left, gOkItem->bottom);
    for (int i = 0; i < 5; ++i)
        gLocalPlayer->onKey('w');

    const long steps = long(minutes) * 60 * kStepsPerSecond;
    double warm = 0, highest = 0, highestAfterWarmup = 0;
    for (long n = 0; n < steps; ++n) {
        step(n);
        if (n % kDrawEvery == 0) {
            drawFrame();
            glutSwapBuffers();
            glutMainLoopEvent();
        }
        if ((n + 1) % (kSampleSeconds * kStepsPerSecond) == 0) {
            const double rss = residentMegabytes();
            const double at = double(n + 1) / kStepsPerSecond;
            std::fprintf(stderr, "%.0f s: %.1f MB resident, %ld spawns\n", at, rss, counter.spawns);
            highest = std::max(highest, rss);
            if (at <= warmup * 60.0 + 0.5)
                warm = rss;
            else
                highestAfterWarmup = std::max(highestAfterWarmup, rss);
        }
    }
    const double end = residentMegabytes();
    std::printf("%.1f %.1f %.1f %.1f %ld %d\n", warm, end, highest,
                std::max(highestAfterWarmup, end) - warm, counter.spawns, minutes);
    removeGameListener(&counter);
    return 0;
}
