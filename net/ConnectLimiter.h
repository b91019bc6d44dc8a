// SPDX-License-Identifier: MIT
// ConnectLimiter.h -- how often one address may connect: a burst, then one connect per interval
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct ConnectAllowance {
    unsigned burst = 5;             // connects an address may make at once
    uint32_t refillMs = 2000;       // one more connect allowed per this many milliseconds
    size_t trackedAddresses = 4096; // the most addresses remembered (at least 1); the quietest goes
};

class ConnectLimiter final {
  public:
    explicit ConnectLimiter(const ConnectAllowance& allowance = {}) : allowance_(allowance) {}

    // True when address (an IPv4 address in any fixed byte order) may connect at nowMs (any
    // monotonic millisecond clock), and uses up one connect of its allowance; false otherwise.
    bool allow(uint32_t address, uint64_t nowMs);

    size_t tracked() const { return buckets_.size(); }

  private:
    struct Bucket {
        double tokens;      // connects still allowed
        uint64_t updatedMs; // when tokens was last brought up to date
    };
    void forgetQuietest();

    ConnectAllowance allowance_;
    std::unordered_map<uint32_t, Bucket> buckets_;
};
