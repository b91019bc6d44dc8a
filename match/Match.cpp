// SPDX-License-Identifier: MIT
// Match.cpp -- scoring, the limits, the leader and the ranking
#include "match/Match.h"

#include <algorithm>
#include <numeric>

// Keeps the score of a match as a list of entrants addressed by index, next to a clock and an over
// flag. Nothing counts until start has run; after that kills, shots, hits and time are taken only
// while running() holds. recordDeath and advance can each end the match, and it stays ended until
// the next start. Team scores are not stored: teamKills sums them from the entrants whenever the
// limit check, the leader or a ranking needs them.
void Match::start(MatchMode mode, MatchLimit limit) {
    *this = Match();
    mode_ = mode;
    limit_ = limit;
    started_ = true;
}

int Match::addEntrant(bool player, int team) {
    MatchEntrant entrant;
    entrant.player = player;
    // Both -1 and 4 become team 0. The loops in leaderKills and teamRanking visit teams 0 to 3
    // only, so an entrant outside that range would be left out of them.
    entrant.team = team >= 0 && team < kMatchTeams ? team : 0;
    entrants_.push_back(entrant);
    return int(entrants_.size()) - 1;
}

void Match::renewEntrant(int entrant, bool player, int team) {
    if (!validEntrant(entrant))
        return;
    MatchEntrant fresh;
    fresh.player = player;
    fresh.team = team >= 0 && team < kMatchTeams ? team : 0;
    // Replacing in place keeps the other entrants' indexes valid. The counts restart at 0, so the
    // old kills also leave the team's sum.
    entrants_[size_t(entrant)] = fresh;
}

bool Match::validEntrant(int entrant) const {
    return entrant >= 0 && entrant < int(entrants_.size());
}

void Match::recordShots(int entrant, int count) {
    if (running() && validEntrant(entrant))
        entrants_[size_t(entrant)].shots += count;
}

void Match::recordHit(int entrant) {
    if (running() && validEntrant(entrant))
        ++entrants_[size_t(entrant)].hits;
}

// Neither index is checked here: the caller must have passed both through validEntrant.
bool Match::ally(int a, int b) const {
    if (a == b)
        return true;
    return mode_ == MatchMode::Teams && entrants_[size_t(a)].team == entrants_[size_t(b)].team;
}

bool Match::reachedLimit(int entrant) const {
    // 0 kills marks a time limit. Without this test the first counted kill would end such a match,
    // as 1 >= 0.
    if (limit_.kills <= 0)
        return false;
    const int kills = mode_ == MatchMode::Teams ? teamKills(entrants_[size_t(entrant)].team)
                                                : entrants_[size_t(entrant)].kills;
    return kills >= limit_.kills;
}

bool Match::recordDeath(int victim, int killer, float lifeSeconds) {
    if (!running() || !validEntrant(victim))
        return false;
    MatchEntrant& lost = entrants_[size_t(victim)];
    ++lost.losses;
    lost.longestLife = std::max(lost.longestLife, lifeSeconds);
    // The loss is already booked, so hitting a rock (killer -1) costs the victim and scores for
    // nobody. The validity test must come first because ally indexes with killer.
    if (!validEntrant(killer) || ally(victim, killer))
        return false;
    ++entrants_[size_t(killer)].kills;
    if (reachedLimit(killer))
        over_ = true;
    return true;
}

// Has no running() test, since it is meant for crafts still flying once the match is over.
void Match::recordLife(int entrant, float seconds) {
    if (validEntrant(entrant)) {
        MatchEntrant& e = entrants_[size_t(entrant)];
        e.longestLife = std::max(e.longestLife, seconds);
    }
}

void Match::advance(float seconds) {
    if (!running())
        return;
    elapsed_ += seconds;
    if (limit_.seconds > 0 && elapsed_ >= limit_.seconds)
        over_ = true;
}

bool Match::running() const {
    return started_ && !over_;
}

bool Match::over() const {
    return started_ && over_;
}

float Match::secondsLeft() const {
    if (limit_.seconds <= 0)
        return -1;
    // With a limit of 300 and 300.02 elapsed this gives 0, so an expired clock is never negative
    // like the -1 above.
    return std::max(0.0f, limit_.seconds - elapsed_);
}

int Match::teamKills(int team) const {
    int kills = 0;
    for (const MatchEntrant& e : entrants_)
        if (e.team == team)
            kills += e.kills;
    return kills;
}

int Match::leaderKills() const {
    int most = 0;
    if (mode_ == MatchMode::Teams) {
        for (int team = 0; team < kMatchTeams; ++team)
            most = std::max(most, teamKills(team));
        return most;
    }
    for (const MatchEntrant& e : entrants_)
        most = std::max(most, e.kills);
    return most;
}

std::vector<int> Match::ranking() const {
    std::vector<int> order(entrants_.size());
    std::iota(order.begin(), order.end(), 0);
    const bool teams = mode_ == MatchMode::Teams;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const MatchEntrant &x = entrants_[size_t(a)], &y = entrants_[size_t(b)];
        // Teams level on kills are not kept apart: their members mix by their own kills, then
        // losses.
        if (teams && teamKills(x.team) != teamKills(y.team))
            return teamKills(x.team) > teamKills(y.team);
        if (x.kills != y.kills)
            return x.kills > y.kills;
        if (x.losses != y.losses)
            return x.losses < y.losses;
        return a < b; // entry order last: the same ranking every time
    });
    return order;
}

std::vector<int> Match::teamRanking() const {
    std::vector<int> order;
    if (mode_ != MatchMode::Teams)
        return order;
    // A team without entrants is left out, and the break enters each other team once.
    for (int team = 0; team < kMatchTeams; ++team)
        for (const MatchEntrant& e : entrants_)
            if (e.team == team) {
                order.push_back(team);
                break;
            }
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return teamKills(a) != teamKills(b) ? teamKills(a) > teamKills(b) : a < b;
    });
    return order;
}

int Match::playerEntrant() const {
    for (size_t n = 0; n < entrants_.size(); ++n)
        if (entrants_[n].player)
            return int(n);
    return -1;
}
