// SPDX-License-Identifier: MIT
// InputSequencer.h -- the server's side of one client's inputs: each tick's frame taken once, in
// order, whatever the network repeats, reorders or loses
#pragma once

#include "net/DropCounts.h"
#include "net/inputMessage.h"

#include <cstdint>
#include <vector>

class InputSequencer final {
  public:
    // The frames of message newer than every frame taken before, oldest first. A message with
    // none is counted: Replayed when its newest tick is the newest taken, OutOfOrder when older.
    // Ticks lost beyond the repeats are skipped: the game holds the last frame for them.
    std::vector<InputFrame> take(const InputMessage& message, DropCounts& drops);
    uint32_t newestTick() const { return newest_; } // 0 before the first frame

  private:
    uint32_t newest_ = 0;
};
