// SPDX-License-Identifier: MIT
// eventLog.cpp -- the event log: a listener that writes each event as a line of JSON
#include "shell/eventLog.h"

#include "assets/Spacecraft.h"
#include "flight/Player.h"
#include "flight/Projectile.h"
#include "flight/Rival.h"
#include "flight/Skill.h"
#include "flight/Weapon.h"
#include "match/Match.h"
#include "match/matchPlay.h"
#include "match/teamDealing.h"
#include "platform/clock.h"
#include "events/gameEvents.h"
#include "platform/lineFile.h"
#include "shell/globals.h"
#include "shell/userPath.h"

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kSkillNames[] = {"easy", "normal", "hard"};

// "[a,b,c]" of the numbers count(n) for n from 0 to size - 1.
template <typename Count> std::string numberList(int size, Count count) {
    std::string list = "[";
    for (int n = 0; n < size; ++n)
        list += (n ? "," : "") + std::to_string(count(n));
    return list + "]";
}

// The standing after a kill: every entrant's kills (Free for all) or every team's (Teams).
std::string standingList(const Match& match) {
    if (match.mode() == MatchMode::Teams)
        return numberList(kMatchTeams, [&](int team) { return match.teamKills(team); });
    return numberList(int(match.entrants().size()),
                      [&](int n) { return match.entrants()[size_t(n)].kills; });
}

std::string rankingList(const Match& match) {
    std::string list = "[";
    for (int entrant : match.ranking()) {
        const MatchEntrant& e = match.entrants()[size_t(entrant)];
        char row[200];
        std::snprintf(row, sizeof row,
                      "%s{\"entrant\":%d,\"player\":%s,\"team\":%d,\"kills\":%d,\"losses\":%d,"
                      "\"shots\":%d,\"hits\":%d,\"longest\":%.1f}",
                      list.size() > 1 ? "," : "", entrant, e.player ? "true" : "false", e.team,
                      e.kills, e.losses, e.shots, e.hits, double(e.longestLife));
        list += row;
    }
    return list + "]";
}

// Crafts are named by small integers, given at their spawn (or when first named). A craft keeps
// its number for life: a slot is only given again once its craft is dead and older than every
// other dead one, long after its last shot is spent.
class CraftNames {
  public:
    int idOf(const Player& craft) {
        for (Slot& slot : slots_)
            if (slot.craft == &craft)
                return slot.id;
        return name(craft);
    }
    int name(const Player& craft) { // a new number, also for an address used again
        Slot& slot = freeSlot(craft);
        slot = {&craft, nextId_++, false, stamp_++};
        return slot.id;
    }
    void died(const Player& craft) {
        for (Slot& slot : slots_)
            if (slot.craft == &craft)
                slot.dead = true;
    }
    void reset() { *this = CraftNames(); }

  private:
    struct Slot {
        const Player* craft = nullptr;
        int id = 0;
        bool dead = true;
        long stamp = -1; // order of naming
    };
    static constexpr int kSlots = 64; // crafts alive at once are at most 9, plus their wrecks
    Slot& freeSlot(const Player& craft) {
        Slot* pick = nullptr;
        for (Slot& slot : slots_) {
            if (slot.craft == &craft)
                return slot; // a freed craft's address, now a new craft's
            if (slot.dead && (!pick || slot.stamp < pick->stamp))
                pick = &slot;
        }
        if (pick)
            return *pick;
        Slot* oldest = &slots_[0];
        for (Slot& slot : slots_)
            oldest = slot.stamp < oldest->stamp ? &slot : oldest;
        return *oldest;
    }
    Slot slots_[kSlots];
    int nextId_ = 1;
    long stamp_ = 0;
};

int teamOf(const Player& craft) {
    for (int team = 0; team < 4; ++team) {
        const TeamColour& c = gTeamColours[team];
        if (craft.colour.r == c.r && craft.colour.g == c.g && craft.colour.b == c.b)
            return team;
    }
    return -1;
}

int shipOf(const Player& craft) {
    for (int ship = 0; ship < gCraftCount; ++ship)
        if (craft.geometry == gCraftModels[ship])
            return ship;
    return -1;
}

class EventLog final : public GameListener {
  public:
    void start(std::FILE* file) {
        file_ = file;
        lines_ = 0;
        startTick_ = tickCount();
        names_.reset();
        line("start");
    }

    void onFlightStart() override {
        line("flight", ",\"team\":%d,\"ship\":%d,\"primary\":%d,\"secondary\":%d,\"rivals\":%d",
             gSelectedTeam, gSelectedShip, gSelectedPrimary, gSelectedSecondary, gSelectedRivals);
    }
    void onSpawn(const Player& craft) override {
        const int id = names_.name(craft);
        const auto* rival = dynamic_cast<const Rival*>(&craft);
        if (!rival) {
            line("spawn", ",\"craft\":%d,\"rival\":false,\"team\":%d,\"ship\":%d", id,
                 teamOf(craft), shipOf(craft));
            return;
        }
        line("spawn",
             ",\"craft\":%d,\"rival\":true,\"team\":%d,\"ship\":%d,\"skill\":\"%s\","
             "\"personality\":\"%s\"",
             id, teamOf(craft), shipOf(craft), skillName(rival->skill),
             personalityName(rival->personality));
    }
    // A rival's firing also names its target and how far off it was: enough to judge its aim.
    void onFire(const Player& craft, const Weapon& weapon) override {
        const auto* rival = dynamic_cast<const Rival*>(&craft);
        if (!rival || !rival->target) {
            line("fire", ",\"craft\":%d,\"weapon\":%d", names_.idOf(craft), weapon.type);
            return;
        }
        line("fire", ",\"craft\":%d,\"weapon\":%d,\"target\":%d,\"distance\":%.1f",
             names_.idOf(craft), weapon.type, names_.idOf(*rival->target),
             length(rival->target->position - craft.position));
    }
    void onShotHit(const Projectile& shot, const Object3d& target, const Vector3&) override {
        char owner[16] = "null";
        if (shot.owner)
            std::snprintf(owner, sizeof owner, "%d", names_.idOf(*shot.owner));
        if (const auto* craft = dynamic_cast<const Player*>(&target))
            line("hit", ",\"owner\":%s,\"target\":%d,\"shield\":%.2f", owner, names_.idOf(*craft),
                 craft->shield);
        else
            line("hit", ",\"owner\":%s,\"target\":\"rock\"", owner);
    }
    void onBounce(const Player& craft, const Object3d&) override {
        line("bounce", ",\"craft\":%d,\"shield\":%.2f", names_.idOf(craft), craft.shield);
    }
    void onDeath(const Player& craft, const Player* killer) override {
        const int id = names_.idOf(craft);
        if (killer)
            line("death", ",\"craft\":%d,\"by\":%d", id, names_.idOf(*killer));
        else
            line("death", ",\"craft\":%d,\"by\":\"rock\"", id);
        names_.died(craft);
    }
    void onRespawn(const Player& dead, const Player& craft) override {
        line("respawn", ",\"craft\":%d,\"new\":%d", names_.idOf(dead), names_.idOf(craft));
    }
    void onQuit() override { line("quit"); }
    void onMatchStart() override {
        const Match& match = currentMatch();
        const std::string teams = numberList(gSelectedRivals + 1, [](int n) {
            return n == 0 ? gSelectedTeam : firstRivalTeam(n - 1);
        });
        line("match",
             ",\"mode\":\"%s\",\"kills\":%d,\"seconds\":%.0f,\"skill\":\"%s\",\"rivals\":%d,"
             "\"teams\":%s",
             match.mode() == MatchMode::Teams ? "teams" : "free-for-all", match.limit().kills,
             double(match.limit().seconds), kSkillNames[int(gSelectedSkill)], gSelectedRivals,
             teams.c_str());
    }
    void onScore(const Player& craft, const Player& killer) override {
        const Match& match = currentMatch();
        const int by = matchEntrantOf(killer);
        const int kills = match.validEntrant(by) ? match.entrants()[size_t(by)].kills : 0;
        line("score",
             ",\"by\":%d,\"craft\":%d,\"entrant\":%d,\"kills\":%d,\"leader\":%d,"
             "\"standing\":%s",
             names_.idOf(killer), names_.idOf(craft), by, kills, match.leaderKills(),
             standingList(match).c_str());
    }
    void onMatchEnd() override {
        const Match& match = currentMatch();
        line("end", ",\"standing\":%s,\"ranking\":%s", standingList(match).c_str(),
             rankingList(match).c_str());
    }
    void onBackToMenu() override { line("menu"); }
    void onPause(const char* why) override { line("pause", ",\"why\":\"%s\"", why); }
    void onResume(unsigned pausedMs) override { line("resume", ",\"paused_ms\":%u", pausedMs); }

  private:
    void line(const char* event) { line(event, "%s", ""); }
    // One line: the event's name, its time, then fields (a format for the rest of the object,
    // each field led by a comma).
    // At the cap, one last line says the log was cut, and nothing follows it.
    void line(const char* event, const char* fields, ...) __attribute__((format(printf, 3, 4))) {
        if (!file_ || lines_ > kMaxLoggedEvents)
            return;
        if (lines_ == kMaxLoggedEvents) {
            event = "truncated";
            fields = "";
        }
        std::fprintf(file_, "{\"event\":\"%s\",\"ms\":%u", event,
                     unsigned(tickCount() - startTick_));
        va_list args;
        va_start(args, fields);
        std::vfprintf(file_, fields, args);
        va_end(args);
        std::fputs("}\n", file_);
        std::fflush(file_); // readers follow the file while the game runs
        ++lines_;
    }

    std::FILE* file_ = nullptr;
    long lines_ = 0;
    uint32_t startTick_ = 0;
    CraftNames names_;
};

EventLog eventLog;

} // namespace

namespace {
// The log's own stream, onto the file openEventLog made or one given to startEventLog; closed
// when the log stops or starts again.
std::FILE* stream = nullptr;

void startOnStream(std::FILE* file) {
    eventLog.start(file);
    addGameListener(&eventLog);
}
} // namespace

void startEventLog(std::FILE* file) {
    removeGameListener(&eventLog);
    if (stream)
        std::fclose(stream);
    stream = file ? lineFileOnto(fileno(file), "event log", "(given)") : nullptr;
    if (stream)
        startOnStream(stream);
}

void openEventLog() {
    // A relative path is the player's, from where they started: the game runs in its data folder.
    const std::string path = resolveUserPath(std::getenv(kEventLogVariable));
    if (path.empty())
        return;
    std::FILE* file = createLineFile(path.c_str(), "event log"); // never over a file there
    if (!file) {
        std::fprintf(stderr, "Could not create the event log %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return;
    }
    stream = file;
    startOnStream(file);
}
