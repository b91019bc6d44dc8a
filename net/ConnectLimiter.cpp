// SPDX-License-Identifier: MIT
// ConnectLimiter.cpp -- a token bucket per address, in a table of bounded size
#include "net/ConnectLimiter.h"

#include <algorithm>

bool ConnectLimiter::allow(uint32_t address, uint64_t nowMs) {
    auto found = buckets_.find(address);
    if (found == buckets_.end()) {
        if (buckets_.size() >= allowance_.trackedAddresses)
            forgetQuietest();
        found = buckets_.emplace(address, Bucket{double(allowance_.burst), nowMs}).first;
    }
    Bucket& bucket = found->second;
    if (nowMs > bucket.updatedMs && allowance_.refillMs > 0) {
        const double gained = double(nowMs - bucket.updatedMs) / allowance_.refillMs;
        bucket.tokens = std::min(double(allowance_.burst), bucket.tokens + gained);
    }
    bucket.updatedMs = std::max(bucket.updatedMs, nowMs); // a clock that steps back gives nothing
    if (bucket.tokens < 1)
        return false;
    bucket.tokens -= 1;
    return true;
}

// The address that connected longest ago has had the most time to earn its burst back: forgetting
// it costs the least.
void ConnectLimiter::forgetQuietest() {
    auto quietest = buckets_.begin();
    for (auto entry = buckets_.begin(); entry != buckets_.end(); ++entry)
        if (entry->second.updatedMs < quietest->second.updatedMs)
            quietest = entry;
    if (quietest != buckets_.end())
        buckets_.erase(quietest);
}
