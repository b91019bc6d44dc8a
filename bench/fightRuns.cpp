// SPDX-License-Identifier: MIT
// fightRuns.cpp -- scripted fights with fixed seeds, without a window: the real field, the real
// rivals and their pilots, a scripted craft of the player's; the figures the fight is tuned to.
//
//   skarvion-fight-runs [--quick] [--fps N] [--only aim|life|kills|rocks]
//
// prints one table: for each skill, the rivals' hit rate on a craft flying straight (shots
// fired at it from 20 to 40 units), the median life of a craft that never fires among 4 rivals,
// the rival-on-rival kills in 3 minutes of 8 rivals and a passive craft, and the rivals' deaths
// on rocks in 5 minutes of 8 rivals. --quick runs one seed of each instead of three (the test's
// smoke run); --fps steps the world at N frames a second (default 60); --only runs one column.
#include "bench/benchField.h"
#include "flight/LocalPlayer.h"
#include "flight/Projectile.h"
#include "flight/Rival.h"
#include "flight/Weapon.h"
#include "flight/projectileList.h"
#include "match/worldStep.h"
#include "events/gameEvents.h"
#include "scene/worldGlobals.h"
#include "match/rivals.h"
#include "match/wrecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

float gStep = 1.0f / 60; // seconds a simulation step

// What a run counts, from the game's events.
class FightCounter final : public GameListener {
  public:
    long shotsAtPlayer = 0, hitsOnPlayer = 0; // rivals' shots fired at the player from 20-40 units
    int rivalKillsOfRivals = 0, rockDeaths = 0, playerDeaths = 0;

    void onFire(const Player& craft, const Weapon&) override {
        const auto* rival = dynamic_cast<const Rival*>(&craft);
        if (!rival || !gLocalPlayer || rival->target != gLocalPlayer)
            return;
        const float distance = length(gLocalPlayer->position - rival->position);
        if (distance < 20 || distance > 40)
            return;
        // The two shots just fired are the last two in the list.
        auto it = gProjectiles.end();
        for (int n = 0; n < 2 && it != gProjectiles.begin(); ++n) {
            --it;
            counted_[*it] = true;
            ++shotsAtPlayer;
        }
    }
    void onShotHit(const Projectile& shot, const Object3d& target, const Vector3&) override {
        auto it = counted_.find(&shot);
        if (it == counted_.end())
            return;
        if (&target == gLocalPlayer)
            ++hitsOnPlayer;
        counted_.erase(it);
    }
    void onDeath(const Player& craft, const Player* killer) override {
        const bool rival = dynamic_cast<const Rival*>(&craft) != nullptr;
        if (rival && !killer)
            ++rockDeaths;
        if (rival && killer && dynamic_cast<const Rival*>(killer))
            ++rivalKillsOfRivals;
        if (!rival)
            ++playerDeaths;
    }
    void forgetSpentShots() { // a spent shot's address may be a new shot's
        for (auto it = counted_.begin(); it != counted_.end();) {
            if (std::find(gProjectiles.begin(), gProjectiles.end(), it->first) ==
                gProjectiles.end())
                it = counted_.erase(it);
            else
                ++it;
        }
    }

  private:
    std::map<const Projectile*, bool> counted_;
};

enum class Script { Straight, Weaving, Passive };

// The player's craft as a script flies it: straight at throttle 5; weaving at throttle 6, a new
// gentle turn every 3 seconds, back toward the field when it strays; or passive, at throttle 2.
struct ScriptedPilot {
    Script script;
    unsigned state;
    float turnLeft = 0, yawRate = 0, pitchRate = 0;

    float draw() { // a small generator of the script's own: the game's draws stay untouched
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 16777216.0f;
    }
    void fly(LocalPlayer& craft, const BenchField& field, float seconds) {
        craft.throttle = script == Script::Straight ? 5 : script == Script::Weaving ? 6 : 2;
        if (script == Script::Straight)
            return;
        turnLeft -= seconds;
        if (turnLeft <= 0) {
            turnLeft = 3;
            yawRate = (draw() - 0.5f) * 1.0f;
            pitchRate = (draw() - 0.5f) * 0.6f;
            const Vector3 middle = (field.lowCorner + field.highCorner) * 0.5f;
            const Vector3 home = middle - craft.position;
            if (length(home) > 0.6f * length(field.highCorner - field.lowCorner) * 0.5f) {
                yawRate = dot(home, craft.right) > 0 ? -0.8f : 0.8f; // back toward the middle
                pitchRate = dot(home, craft.up) > 0 ? 0.3f : -0.3f;
            }
        }
        craft.yaw(yawRate * seconds);
        craft.pitch(pitchRate * seconds);
    }
};

struct RunResult {
    long shots = 0, hits = 0;
    std::vector<float> lives; // seconds each of the player's crafts lived (the last: censored)
    int rivalKills = 0, rockDeaths = 0;
};

// One run: rivals of skill around a scripted craft for seconds of flight, seed fixed. The
// player's craft that dies is replaced a second later, as a player pressing Enter would.
RunResult runFight(Skill skill, int rivalCount, Script script, float seconds, uint32_t seed) {
    BenchField field;
    std::srand(seed);
    gObjectList.remove(field.craft()); // the runs fly crafts of their own
    Geometry* ship = field.craft()->geometry;
    auto* craft = new LocalPlayer(ship, field.craft()->position, gSpawnDirection);
    gLocalPlayer = craft;
    gSelectedSkill = skill;
    gSelectedTeam = 0;
    FightCounter counter;
    addGameListener(&counter);
    initRivals();
    seedRivals(seed);
    startRivals(rivalCount);
    ScriptedPilot pilot{script, seed};
    RunResult result;
    float bornAt = 0, deadFor = 0;
    float t = 0;
    for (int step = 0; t < seconds; ++step, t += gStep) {
        if (craft->alive) {
            pilot.fly(*craft, field, gStep);
        } else if ((deadFor += gStep) >= 1) {
            result.lives.push_back(t - bornAt - deadFor);
            retireCraft(craft);
            craft = new LocalPlayer(ship, field.craft()->position, gSpawnDirection);
            gLocalPlayer = craft;
            placeAwayFromRivals(*craft);
            bornAt = t;
            deadFor = 0;
        }
        updateWorld(gStep);
        if (step % 600 == 0)
            counter.forgetSpentShots();
    }
    if (craft->alive)
        result.lives.push_back(t - bornAt); // still flying at the end: at least this long
    result.shots = counter.shotsAtPlayer;
    result.hits = counter.hitsOnPlayer;
    result.rivalKills = counter.rivalKillsOfRivals;
    result.rockDeaths = counter.rockDeaths;
    removeGameListener(&counter);
    for (Projectile* shot : gProjectiles)
        delete shot;
    gProjectiles.clear();
    clearRivals();
    freeAllWrecks();
    delete craft;
    gLocalPlayer = nullptr;
    return result;
}

float median(std::vector<float> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    bool quick = false;
    std::string only; // one column alone: aim, life, kills or rocks
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--fps") == 0 && i + 1 < argc)
            gStep = 1.0f / float(std::max(1, std::atoi(argv[++i])));
    }
    const uint32_t seeds[] = {20261221, 7, 4242};
    const int seedCount = quick ? 1 : 3;
    std::printf("Scripted fights at %.0f steps a second, %d seed(s) each\n\n", 1 / gStep,
                seedCount);
    std::printf(
        "| skill | hit rate, 1 rival, straight craft at 20-40 units | median life, 4 rivals, "
        "never firing | rival-on-rival kills, 8 rivals, 3 min | rock deaths, 8 rivals, "
        "5 min |\n|---|---|---|---|---|\n");
    for (Skill skill : {Skill::Easy, Skill::Normal, Skill::Hard}) {
        long shots = 0, hits = 0;
        std::vector<float> lives;
        int kills = 0, rocks = 0;
        for (int s = 0; s < seedCount; ++s) {
            auto wanted = [&only](const char* part) { return only.empty() || only == part; };
            if (wanted("aim")) {
                const RunResult aim =
                    runFight(skill, 1, Script::Straight, quick ? 60 : 180, seeds[s]);
                shots += aim.shots;
                hits += aim.hits;
            }
            if (wanted("life")) {
                const RunResult life =
                    runFight(skill, 4, Script::Weaving, quick ? 90 : 300, seeds[s]);
                lives.insert(lives.end(), life.lives.begin(), life.lives.end());
            }
            if (wanted("kills"))
                kills += runFight(skill, 8, Script::Passive, 180, seeds[s]).rivalKills;
            if (wanted("rocks"))
                rocks += runFight(skill, 8, Script::Passive, 300, seeds[s]).rockDeaths;
        }
        std::printf("| %s | %.1f %% (%ld of %ld shots) | %.1f s (%zu lives) | %.1f a run | %.1f a "
                    "run |\n",
                    skill == Skill::Easy     ? "Easy"
                    : skill == Skill::Normal ? "Normal"
                                             : "Hard",
                    shots ? 100.0 * double(hits) / double(shots) : 0.0, hits, shots,
                    double(median(lives)), lives.size(), double(kills) / seedCount,
                    double(rocks) / seedCount);
        std::fflush(stdout);
    }
    return 0;
}
