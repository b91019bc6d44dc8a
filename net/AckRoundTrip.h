// SPDX-License-Identifier: MIT
// AckRoundTrip.h -- how long a client takes to answer a snapshot, in the server's steps: from
// the step that sent it to the step that took the first input message acknowledging it
//
// The client acknowledges the newest snapshot it holds in every input message, so the first
// acknowledgement of each comes one round trip (plus at most the client's wait between two
// messages) after it was sent. Counted in steps, not milliseconds: the rewind of a shot is in
// steps of the world, and a server that runs late measures in the steps it actually ran.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class AckRoundTrip final {
  public:
    static constexpr size_t kSamples = 9; // the newest ones: under half a second of snapshots

    // The snapshot of sentTick, acknowledged first in the message taken at step nowTick. A
    // sentTick after nowTick (nothing the server could have sent) is ignored.
    void acknowledged(uint32_t sentTick, uint32_t nowTick);

    // The median of the newest kSamples round trips, in steps; 0 before the first. The median
    // leaves out the odd message that was lost and repeated, or held up in the network.
    uint32_t steps() const;

  private:
    std::array<uint32_t, kSamples> samples_{};
    size_t count_ = 0; // samples taken, all time
};
