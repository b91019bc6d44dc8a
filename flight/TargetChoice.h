// SPDX-License-Identifier: MIT
// TargetChoice.h -- which craft a rival fights: among every live craft it may target, by
// distance, by who is shooting at it, by how long it has held its target, and a craft that no one
// has fought for a while (the player's new one, a rival far from the fight) is sought out
#pragma once

#include "scene/Vector3.h"

#include <vector>

constexpr float kTargetHoldSeconds = 3;     // a target is kept at least this long while it lives
constexpr float kTargetSwitchMargin = 1.4f; // and after that, until another scores this much better
constexpr float kTargetReviewSeconds = 0.5f; // between two looks at the candidates
constexpr float kTargetCrowding = 0.35f;     // of the score added per other craft already on it
constexpr float kTargetThreatFactor = 0.6f;  // a craft shooting at the chooser counts this near
// Every craft for itself: a foe no craft has had as its target for this long (counted from its
// spawn) is sought out by the next chooser free to switch, however far it is, so that no craft
// (the player's above all, which appears far from the fight) is left out of it.
constexpr float kTargetAloneSeconds = 3;
constexpr float kTargetSeekReach = 40; // world units: a sought foe is kept until this near

struct TargetCandidate {
    const void* id = nullptr; // names the craft; only compared
    Vector3 position;         // world units
    int attackers = 0;        // crafts other than the chooser that have it as their target
    bool threatensMe = false; // it has the chooser as its target or hit it lately
    float aloneSeconds = 0;   // how long no craft has had it as its target (since its spawn)
};

struct TargetMemory {
    const void* id = nullptr; // the target held, or null
    float heldSeconds = 0;    // how long it has been held
    float reviewLeft = 0;     // seconds until the candidates are weighed again
    bool seeking = false;     // the target was sought out alone and is not yet within reach
};

// How far candidate c seems from a chooser at position: its distance, stretched by the crafts
// already on it and shortened when it is shooting at the chooser. Lower is better.
float targetScore(const Vector3& position, const TargetCandidate& c);

// The index in candidates of the target for this step, or -1 when there is none. Keeps the held
// target while it is a candidate and for kTargetHoldSeconds; weighs the candidates every
// kTargetReviewSeconds and switches only to one kTargetSwitchMargin better. When it may switch
// (no target, or a review after the hold), the nearest candidate alone for kTargetAloneSeconds
// with no attacker goes before every score, and is kept, whatever comes nearer, until it is
// within kTargetSeekReach or leaves the candidates. Updates memory by seconds.
int chooseTarget(const Vector3& position, const std::vector<TargetCandidate>& candidates,
                 TargetMemory& memory, float seconds);
