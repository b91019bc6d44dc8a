// SPDX-License-Identifier: MIT
// fightBench.cpp -- the frame in a fight against the frame of the very same views without it
//
// The game is set up and flies the frame benchmark's script with rivals started around the
// craft: they hunt it and fire, their shots fly, hits light the shields, the dead burst and are
// replaced (one rival dies every 90 steps, so bursts fly too). After each step the view is drawn
// twice: once as it is (the fight), once with the rivals, their shots, the bursts and the lit
// shields taken out of the world for that frame (the quiet flight of the same view); which comes
// first alternates by blocks of 30 steps. Each draw is timed from before drawFrame to after the
// swap and glFinish.
//
// Usage, in the game's working folder: skarvion-fight-bench [FRAMES [RIVALS]]
// FRAMES steps (600; the first 60 left out), RIVALS 1 to 8 (8). Prints one line:
//   fight-mean-ms quiet-mean-ms fight-p99-ms quiet-p99-ms frames rivals-seen-mean shots-mean
//   lit-frames bursts-seen renderer...
#include "bench/sampleStats.h"
#include "bench/scriptedFlight.h"
#include "flight/Burst.h"
#include "flight/LocalPlayer.h"
#include "flight/PlayerShield.h"
#include "flight/Projectile.h"
#include "flight/Rival.h"
#include "flight/projectileList.h"
#include "platform/gl.h"
#include "scene/Object3d.h"
#include "shell/frameLoop.h"
#include "shell/globals.h"
#include "match/rivals.h"
#include "shell/worldSetup.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBlock = 30;
constexpr int kWarmup = 60;     // steps: the rivals close in
constexpr int kDeathEvery = 90; // steps between two rivals' deaths

double timedDraw() {
    const auto start = Clock::now();
    drawFrame();
    glutSwapBuffers();
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    glutMainLoopEvent();
    return ms;
}

// The fight taken out of the world for one frame and put back as it was: the rivals and bursts
// (out of gObjectList, in place), the rivals' shots (out of gProjectiles), every lit shield.
class FightHidden {
  public:
    FightHidden() {
        for (auto it = gObjectList.begin(); it != gObjectList.end();) {
            if (dynamic_cast<Rival*>(*it) || dynamic_cast<Burst*>(*it)) {
                objects_.push_back(
                    {*it, std::next(it) == gObjectList.end() ? nullptr : *std::next(it)});
                it = gObjectList.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = gProjectiles.begin(); it != gProjectiles.end();) {
            if ((*it)->owner != gLocalPlayer) {
                shots_.push_back(*it);
                it = gProjectiles.erase(it);
            } else {
                ++it;
            }
        }
        if (PlayerShield* shield = gLocalPlayer->shieldVolume()) {
            hitTime_ = shield->hitTime;
            shield->hitTime = 0;
        }
    }
    ~FightHidden() {
        for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
            const auto before = it->before
                                    ? std::find(gObjectList.begin(), gObjectList.end(), it->before)
                                    : gObjectList.end();
            gObjectList.insert(before, it->object);
        }
        gProjectiles.insert(gProjectiles.end(), shots_.begin(), shots_.end());
        if (PlayerShield* shield = gLocalPlayer->shieldVolume())
            shield->hitTime = hitTime_;
    }
    FightHidden(const FightHidden&) = delete;
    FightHidden& operator=(const FightHidden&) = delete;

  private:
    struct Taken {
        Object3d* object;
        Object3d* before; // the object it stood before, null at the end
    };
    std::vector<Taken> objects_;
    std::vector<Projectile*> shots_;
    float hitTime_ = 0;
};

bool shieldLit(const Player& craft) {
    const PlayerShield* shield = craft.shieldVolume();
    return shield && shield->hitTime > 0 && craft.clock - shield->hitTime < 1;
}

} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    const int frames = argc > 1 ? std::max(kWarmup + kBlock, std::atoi(argv[1])) : 600;
    const int rivals = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, kMaxRivals) : kMaxRivals;
    openBenchWindow("Skarvion fight benchmark");
    initGame();
    initRivals();
    startScriptedFlight();
    startRivals(rivals);

    std::vector<double> fight, quiet;
    double rivalsSeen = 0, shotsSeen = 0;
    int litFrames = 0, burstFrames = 0;
    for (int frame = 0; frame < frames; ++frame) {
        gLocalPlayer->shield = 100; // the craft lives through the fight: the same flight
        if (frame % kDeathEvery == kDeathEvery - 1 && !liveRivals().empty())
            liveRivals()[0]->die(); // a rival dies now and then: its burst flies
        scriptStep(frame);
        const bool fightFirst = (frame / kBlock) % 2 == 0;
        double fightMs = 0, quietMs = 0;
        if (fightFirst)
            fightMs = timedDraw();
        {
            const FightHidden hidden;
            quietMs = timedDraw();
        }
        if (!fightFirst)
            fightMs = timedDraw();
        if (frame < kWarmup)
            continue;
        fight.push_back(fightMs);
        quiet.push_back(quietMs);
        rivalsSeen += double(liveRivals().size());
        shotsSeen += double(gProjectiles.size());
        bool lit = shieldLit(*gLocalPlayer);
        for (const Rival* rival : liveRivals())
            lit = lit || shieldLit(*rival);
        litFrames += lit;
        burstFrames += !liveBursts().empty();
    }
    const double counted = double(std::max<size_t>(1, fight.size()));
    const GLubyte* renderer = glGetString(GL_RENDERER);
    std::printf("%.3f %.3f %.3f %.3f %zu %.1f %.1f %d %d %s\n", meanOf(fight), meanOf(quiet),
                p99Of(fight), p99Of(quiet), fight.size(), rivalsSeen / counted, shotsSeen / counted,
                litFrames, burstFrames,
                renderer ? reinterpret_cast<const char*>(renderer) : "unknown");
    return 0;
}
