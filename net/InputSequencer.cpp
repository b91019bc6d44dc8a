// SPDX-License-Identifier: MIT
// InputSequencer.cpp -- inputs once each, oldest first
#include "net/InputSequencer.h"

// Takes the front frame as the newest and walks the message backwards, keeping ticks above the
// last one taken: after 7, the frames 9, 8, 7 give 8, 9.
std::vector<InputFrame> InputSequencer::take(const InputMessage& message, DropCounts& drops) {
    std::vector<InputFrame> fresh;
    if (message.frames.empty())
        return fresh;
    const uint32_t newest = message.frames.front().tick;
    if (newest <= newest_) {
        drops.count(newest == newest_ ? DropKind::Replayed : DropKind::OutOfOrder);
        return fresh;
    }
    for (auto frame = message.frames.rbegin(); frame != message.frames.rend(); ++frame)
        if (frame->tick > newest_)
            fresh.push_back(*frame);
    // Moved only after the loop: raised before it, the filter would reject the whole message.
    newest_ = newest;
    return fresh;
}
