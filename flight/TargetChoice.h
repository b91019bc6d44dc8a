// SPDX-License-Identifier: MIT
// TargetChoice.h -- which craft a rival fights: among every live craft it may target, by
// distance, by who is shooting at it and by how long it has held its target
#pragma once

#include "scene/Vector3.h"

#include <vector>

constexpr float kTargetHoldSeconds = 3;     // a target is kept at least this long while it lives
constexpr float kTargetSwitchMargin = 1.4f; // and after that, until another scores this much better
constexpr float kTargetReviewSeconds = 0.5f; // between two looks at the candidates
constexpr float kTargetCrowding = 0.35f;     // of the score added per other craft already on it
constexpr float kTargetThreatFactor = 0.6f;  // a craft shooting at the chooser counts this near

struct TargetCandidate {
    const void* id = nullptr; // names the craft; only compared
    Vector3 position;         // world units
    int attackers = 0;        // crafts other than the chooser that have it as their target
    bool threatensMe = false; // it has the chooser as its target or hit it lately
};

struct TargetMemory {
    const void* id = nullptr; // the target held, or null
    float heldSeconds = 0;    // how long it has been held
    float reviewLeft = 0;     // seconds until the candidates are weighed again
};

// How far candidate c seems from a chooser at position: its distance, stretched by the crafts
// already on it and shortened when it is shooting at the chooser. Lower is better.
float targetScore(const Vector3& position, const TargetCandidate& c);

// The index in candidates of the target for this step, or -1 when there is none. Keeps the held
// target while it is a candidate and for kTargetHoldSeconds; weighs the candidates every
// kTargetReviewSeconds and switches only to one kTargetSwitchMargin better. Updates memory by
// seconds.
int chooseTarget(const Vector3& position, const std::vector<TargetCandidate>& candidates,
                 TargetMemory& memory, float seconds);
