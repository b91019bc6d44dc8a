// SPDX-License-Identifier: MIT
// Match.h -- the rules of a match: who scores, who leads, when it ends and who ranks where. Plain
// state with no world in it: the game hands it the kills, shots and lives as they happen.
#pragma once

#include "match/matchChoice.h"

#include <vector>

constexpr int kMatchTeams = 4;

// One place in the match: the player's crafts (one after another), or one rival seat (a rival
// and each replacement of it).
struct MatchEntrant {
    bool player = false;
    int team = 0;          // 0 to 3
    int kills = 0;         // crafts of another side destroyed (the mode decides who is another)
    int losses = 0;        // its crafts destroyed, by anything
    int shots = 0;         // shots fired (two a firing)
    int hits = 0;          // of them, shots that hit a craft
    float longestLife = 0; // seconds: the longest any of its crafts flew
};

class Match {
  public:
    // A new match: no entrants, the clock at 0, running.
    void start(MatchMode mode, MatchLimit limit);
    int addEntrant(bool player, int team); // its index, from 0
    // The entrant anew, as addEntrant would make it, in its old place (a seat given again).
    void renewEntrant(int entrant, bool player, int team);

    void recordShots(int entrant, int count); // shots fired
    void recordHit(int entrant);              // one of its shots hit a craft
    // victim's craft died after lifeSeconds; killer is the entrant whose shot or hull did it, -1
    // for a rock. A kill counts for the killer unless it is the victim itself or, in Teams, an
    // ally. Ends the match when the killer (Free for all) or its team (Teams) reaches the kill
    // limit. True when the kill counted.
    bool recordDeath(int victim, int killer, float lifeSeconds);
    // A craft still flying when the match ends: its life so far counts for the longest.
    void recordLife(int entrant, float seconds);
    // Runs the clock by seconds while running; a time limit ends the match when it runs out.
    void advance(float seconds);

    bool running() const; // started and not over
    bool over() const;
    MatchMode mode() const { return mode_; }
    MatchLimit limit() const { return limit_; }
    float secondsLeft() const; // of a time limit, never below 0; -1 for a kill limit
    int teamKills(int team) const;
    // The most kills of any entrant (Free for all) or team (Teams).
    int leaderKills() const;
    // Entrants best first: Free for all by kills, then fewer losses, then entry order; Teams by
    // their team's kills first, then the same.
    std::vector<int> ranking() const;
    // Teams 0 to 3 best first, by kills, then team number (Teams only; empty otherwise).
    std::vector<int> teamRanking() const;
    int playerEntrant() const; // the player's entrant, -1 when none was added
    const std::vector<MatchEntrant>& entrants() const { return entrants_; }
    bool validEntrant(int entrant) const;

  private:
    bool ally(int a, int b) const; // the same side: the same entrant, or a team mate in Teams
    bool reachedLimit(int entrant) const;

    MatchMode mode_ = MatchMode::FreeForAll;
    MatchLimit limit_{};
    float elapsed_ = 0; // seconds of match time
    bool started_ = false, over_ = false;
    std::vector<MatchEntrant> entrants_;
};
