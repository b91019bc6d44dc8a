// SPDX-License-Identifier: MIT
// TargetChoice.cpp -- the rival's choice of target, held for a while and not switched on every
// hit; a foe left alone is sought out
#include "flight/TargetChoice.h"

#include <cstddef>

namespace {

bool alone(const TargetCandidate& c) {
    return c.attackers == 0 && c.aloneSeconds >= kTargetAloneSeconds;
}

// The nearest candidate left alone, or -1.
int soughtOut(const Vector3& position, const std::vector<TargetCandidate>& candidates) {
    int sought = -1;
    float nearest = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const float distance = length(candidates[i].position - position);
        if (alone(candidates[i]) && (sought < 0 || distance < nearest)) {
            sought = int(i);
            nearest = distance;
        }
    }
    return sought;
}

// The index of the best score, or -1 when there is no candidate.
int bestScored(const Vector3& position, const std::vector<TargetCandidate>& candidates,
               float& bestScore) {
    int best = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const float score = targetScore(position, candidates[i]);
        if (best < 0 || score < bestScore) {
            best = int(i);
            bestScore = score;
        }
    }
    return best;
}

int heldIndex(const std::vector<TargetCandidate>& candidates, const void* id) {
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].id == id)
            return int(i);
    return -1;
}

} // namespace

float targetScore(const Vector3& position, const TargetCandidate& c) {
    float score = length(c.position - position) * (1 + kTargetCrowding * float(c.attackers));
    if (c.threatensMe)
        score *= kTargetThreatFactor;
    return score;
}

int chooseTarget(const Vector3& position, const std::vector<TargetCandidate>& candidates,
                 TargetMemory& memory, float seconds) {
    const int held = heldIndex(candidates, memory.id);
    if (held < 0)
        memory.seeking = false;
    else if (memory.seeking &&
             length(candidates[std::size_t(held)].position - position) <= kTargetSeekReach)
        memory.seeking = false; // reached: from now on weighed as any other
    float bestScore = 0;
    const int best = bestScored(position, candidates, bestScore);
    memory.reviewLeft -= seconds;
    const bool review = memory.reviewLeft <= 0;
    int pick = held;
    if (held >= 0 && memory.seeking) {
        // on its way to a foe it sought out: nothing nearer turns it
    } else if (held < 0 || (memory.heldSeconds >= kTargetHoldSeconds && review)) {
        // free to switch: the held one is gone (dead, out of reach of the rule), there was none,
        // or it is reviewed after the hold
        const int sought = soughtOut(position, candidates);
        if (sought >= 0 && sought != held) {
            pick = sought;
            memory.seeking = true;
        } else if (held < 0 || targetScore(position, candidates[std::size_t(held)]) >
                                   bestScore * kTargetSwitchMargin) {
            pick = best;
        }
    }
    if (review)
        memory.reviewLeft = kTargetReviewSeconds;
    if (pick != held || pick < 0) {
        memory.id = pick < 0 ? nullptr : candidates[std::size_t(pick)].id;
        memory.heldSeconds = 0;
    } else {
        memory.heldSeconds += seconds;
    }
    return pick;
}
