// SPDX-License-Identifier: MIT
// TargetChoice.cpp -- the rival's choice of target, held for a while and not switched on every hit
#include "flight/TargetChoice.h"

#include <cstddef>

float targetScore(const Vector3& position, const TargetCandidate& c) {
    float score = length(c.position - position) * (1 + kTargetCrowding * float(c.attackers));
    if (c.threatensMe)
        score *= kTargetThreatFactor;
    return score;
}

int chooseTarget(const Vector3& position, const std::vector<TargetCandidate>& candidates,
                 TargetMemory& memory, float seconds) {
    int held = -1, best = -1;
    float bestScore = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].id == memory.id)
            held = int(i);
        const float score = targetScore(position, candidates[i]);
        if (best < 0 || score < bestScore) {
            best = int(i);
            bestScore = score;
        }
    }
    memory.reviewLeft -= seconds;
    int pick = held;
    if (held < 0) {
        pick = best; // the held one is gone (dead, out of reach of the rule) or there was none
    } else if (memory.heldSeconds >= kTargetHoldSeconds && memory.reviewLeft <= 0) {
        if (targetScore(position, candidates[std::size_t(held)]) > bestScore * kTargetSwitchMargin)
            pick = best;
    }
    if (memory.reviewLeft <= 0)
        memory.reviewLeft = kTargetReviewSeconds;
    if (pick != held || pick < 0) {
        memory.id = pick < 0 ? nullptr : candidates[std::size_t(pick)].id;
        memory.heldSeconds = 0;
    } else {
        memory.heldSeconds += seconds;
    }
    return pick;
}
