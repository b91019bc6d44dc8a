// SPDX-License-Identifier: MIT
// rivals.h -- the rivals in play: spawned at the flight's start, piloted every step, burst when
// they die, replaced five seconds later; the player's kills and losses
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Burst;
class Player;
class Rival;

constexpr float kRivalMinSpawnDistance = 60; // world units from the player's craft, at least
constexpr float kRivalSpawnClearance = 1;    // world units between a new rival's shield and a rock
constexpr float kRivalReplaceSeconds = 5;    // from a rival's death to its replacement
constexpr int kMaxRivals = 8;

// Seeds the rivals' generator from gameSeed() and listens to the game: a bounce makes a rival
// break off, deaths count as kills (a rival killed by the player's craft) and losses (the
// player's craft). Once, at start-up.
void initRivals();

// Seeds the rivals' generator anew (scripted runs: one seed a run in one process).
void seedRivals(uint32_t seed);

// Spawns count rivals (at most kMaxRivals) around the player's craft: the field's rocks as they
// are now are the obstacles from then on. Nothing for 0. beginFlight calls it with
// gSelectedRivals once the flight's start has been told.
void startRivals(int count);

// Keeps count rivals (0 to kMaxRivals) in play from now on, as a server's seats: more spawn now
// (or once a spot is clear), fewer leave: first the replacements still to come, then the newest
// rivals, out of the world at once without a death (they leave the match, their seats free).
void setRivalCount(int count);
int rivalCount(); // the rivals kept in play

// One step of seconds, after the player's craft: dead rivals burst and leave the world, a
// replacement comes when its time is up, every live rival's pilot chooses its target among every
// live craft mayTarget allows (the player's craft once it has flown 3 seconds: a new one is not
// shot at the moment it appears), decides and flies, bursts age and go. Every craft counts the
// time no rival has had it as its target (Player::aloneSeconds): one left alone is sought out
// (chooseTarget). With no rivals chosen it does nothing at all.
void updateRivals(float seconds);

// Frees every rival and burst and forgets the rocks, the counts and the choice (tests).
void clearRivals();

// With rivals in play, moves craft (the player's new one) to a spot at least 60 units from every
// live rival and outside each one's sights (fairSpawnSpot), clear of the rocks: in the start area
// if one is found there, else anywhere in the field. Leaves it where it is when that spot is fair
// already or no fair one was found. The rivals' generator draws the spots.
void placeAwayFromRivals(Player& craft);

bool rivalsInPlay(); // rivals were chosen for this flight: the HUD shows the counts
int rivalKills();    // rivals the player's crafts destroyed
int rivalLosses();   // the player's crafts destroyed
// A rival in play and what its pilot last saw.
struct RivalInPlay {
    Rival* craft = nullptr; // owned by the rivals' match
    int sensedRock =
        -1; // the rock last seen ahead of it, an index into the match's rocks; -1: none
};

// The rivals in play as pointers, in spawn order; borrowed, valid until the next step.
class RivalList final {
  public:
    explicit RivalList(const std::vector<RivalInPlay>& records) : records_(&records) {}
    size_t size() const { return records_->size(); }
    bool empty() const { return records_->empty(); }
    Rival* operator[](size_t n) const { return (*records_)[n].craft; }

    class Iterator final {
      public:
        explicit Iterator(const RivalInPlay* at) : at_(at) {}
        Rival* operator*() const { return at_->craft; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

      private:
        const RivalInPlay* at_;
    };
    Iterator begin() const { return Iterator(records_->data()); }
    Iterator end() const { return Iterator(records_->data() + records_->size()); }

  private:
    const std::vector<RivalInPlay>* records_;
};

RivalList liveRivals();                  // in spawn order
const std::vector<Burst*>& liveBursts(); // borrowed
