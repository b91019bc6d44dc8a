// SPDX-License-Identifier: MIT
// inputMessage.h -- a client's controls for one simulation step, and the message that carries
// the newest of them
//
// Layout: kind, ackSnapshot u32, newestTick u32, count u8 (1 to kMaxInputFrames), then the frames
// from the newest back, for the ticks newestTick, newestTick - 1, ...; each frame throttle i8,
// strafe i8, roll i8, turnHorizontal i16, turnVertical i16, triggers u8 (bit 0 primary, bit 1
// secondary). The repeats let a lost message cost nothing while the next one arrives.
#pragma once

#include "net/wireFormat.h"

#include <cstdint>
#include <vector>

// The turn rates' steps: +-0.1 radians per step in 32767 steps of about 3.05e-6 radians. The
// mouse look's rates stay within +-0.05 (the cursor half a display from the middle).
constexpr float kTurnLimit = 0.1f;
constexpr float kTurnStep = kTurnLimit / 32767;
constexpr int kMaxRollPresses = 4; // roll key presses in one step, either way

// One step of the controls, in the numbers both the client's prediction and the server apply.
struct InputFrame {
    uint32_t tick = 0;          // the client's step number, from 1, one more every step
    int8_t throttle = 0;        // commanded speed, -10 to 10
    int8_t strafe = 0;          // -1 left, 0 none, 1 right
    int8_t roll = 0;            // roll key presses this step, -kMaxRollPresses to +: + is E
    int16_t turnHorizontal = 0; // the mouse look's yaw this step, kTurnStep radians, +-32767
    int16_t turnVertical = 0;   // the mouse look's pitch this step, likewise
    bool firePrimary = false;   // the left button went down this step
    bool fireSecondary = false; // the right button went down this step

    bool operator==(const InputFrame& o) const;
    bool operator!=(const InputFrame& o) const { return !(*this == o); }
};

int16_t quantiseTurn(float radians); // clamped to +-kTurnLimit; NaN is 0
float turnOf(int16_t steps);         // radians

struct InputMessage {
    uint32_t ackSnapshot = 0;       // the newest snapshot sequence the client holds, 0 for none
    std::vector<InputFrame> frames; // newest first, ticks descending by one, 1 to kMaxInputFrames
};

// False, out empty, when the message breaks its contract (no frames, too many, ticks not
// descending by one or reaching 0, a value out of its range).
bool encodeInput(const InputMessage& message, std::vector<uint8_t>& out);
DecodeStatus decodeInput(const uint8_t* data, size_t size, InputMessage& out);
