// SPDX-License-Identifier: MIT
// inputMessage.cpp -- the controls on the wire
#include "net/inputMessage.h"

#include "net/protocol.h"

#include <cmath>

namespace {

// Turns a client's recent control frames into bytes and back, holding both directions to the same
// ranges. encodeInput checks the whole message before writing, while decodeInput checks the header
// first and then each frame as it reads it. Only the newest tick travels; the others follow from a
// frame's position, which is why ticks must descend by one. quantiseTurn and turnOf convert
// between radians and the whole steps that frames carry.
constexpr uint8_t kTriggerPrimary = 1;
constexpr uint8_t kTriggerSecondary = 2;
constexpr size_t kFrameBytes = 8;

bool frameValid(const InputFrame& frame) {
    // INT16_MIN is excluded to keep turns symmetric at +-32767, the range quantiseTurn produces.
    return frame.throttle >= -10 && frame.throttle <= 10 && frame.strafe >= -1 &&
           frame.strafe <= 1 && frame.roll >= -kMaxRollPresses && frame.roll <= kMaxRollPresses &&
           frame.turnHorizontal != INT16_MIN && frame.turnVertical != INT16_MIN;
}

bool messageValid(const InputMessage& message) {
    if (message.frames.empty() || message.frames.size() > kMaxInputFrames)
        return false;
    const uint32_t newest = message.frames.front().tick;
    // Three frames with newest 3 cover ticks 3, 2 and 1 and pass; with newest 2 the last would be
    // tick 0.
    if (newest < message.frames.size())
        return false; // the oldest repeat would be tick 0 or before
    for (size_t index = 0; index < message.frames.size(); ++index)
        if (message.frames[index].tick != newest - index || !frameValid(message.frames[index]))
            return false;
    return true;
}

// The frame's bytes; the caller has checked that they are all there.
DecodeStatus readFrame(ByteReader& reader, InputFrame& frame) {
    uint8_t bytes[3];
    uint8_t triggers;
    if (!reader.readBytes(bytes, sizeof bytes) || !readI16(reader, frame.turnHorizontal) ||
        !readI16(reader, frame.turnVertical) || !reader.readU8(triggers))
        return DecodeStatus::Truncated;
    // The cast restores the sign the encoder's uint8_t cast hid: byte 255 becomes -1.
    frame.throttle = int8_t(bytes[0]);
    frame.strafe = int8_t(bytes[1]);
    frame.roll = int8_t(bytes[2]);
    frame.firePrimary = triggers & kTriggerPrimary;
    frame.fireSecondary = triggers & kTriggerSecondary;
    // A set bit beyond the two known ones, such as 4, makes the frame Malformed rather than being
    // ignored.
    const bool knownTriggers = (triggers & ~(kTriggerPrimary | kTriggerSecondary)) == 0;
    return knownTriggers && frameValid(frame) ? DecodeStatus::Ok : DecodeStatus::Malformed;
}

} // namespace

bool InputFrame::operator==(const InputFrame& o) const {
    return tick == o.tick && throttle == o.throttle && strafe == o.strafe && roll == o.roll &&
           turnHorizontal == o.turnHorizontal && turnVertical == o.turnVertical &&
           firePrimary == o.firePrimary && fireSecondary == o.fireSecondary;
}

int16_t quantiseTurn(float radians) {
    // Only NaN differs from itself; it would pass both clamps below and reach an undefined integer
    // conversion.
    if (!(radians == radians))
        return 0;
    const float steps = std::nearbyint(radians / kTurnStep);
    // Clamping happens in float, before the cast, because converting an out-of-range float is
    // undefined. A turn of 0.2 gives about 65534 steps and becomes 32767; infinities clamp too.
    return int16_t(steps <= -32767 ? -32767 : steps >= 32767 ? 32767 : steps);
}

float turnOf(int16_t steps) {
    return float(steps) * kTurnStep;
}

bool encodeInput(const InputMessage& message, std::vector<uint8_t>& out) {
    out.clear();
    if (!messageValid(message))
        return false;
    ByteWriter writer(kMaxPacketBytes);
    writer.writeU8(uint8_t(MessageKind::Input));
    writer.writeU32(message.ackSnapshot);
    writer.writeU32(message.frames.front().tick);
    writer.writeU8(uint8_t(message.frames.size()));
    for (const InputFrame& frame : message.frames) {
        writer.writeU8(uint8_t(frame.throttle));
        writer.writeU8(uint8_t(frame.strafe));
        writer.writeU8(uint8_t(frame.roll));
        writer.writeI16(frame.turnHorizontal);
        writer.writeI16(frame.turnVertical);
        writer.writeU8(uint8_t((frame.firePrimary ? kTriggerPrimary : 0) |
                               (frame.fireSecondary ? kTriggerSecondary : 0)));
    }
    if (writer.failed())
        return false;
    out = writer.take();
    return true;
}

DecodeStatus decodeInput(const uint8_t* data, size_t size, InputMessage& out) {
    out = InputMessage();
    ByteReader reader(data, size);
    uint8_t kind, count;
    uint32_t newest;
    if (!reader.readU8(kind) || !reader.readU32(out.ackSnapshot) || !reader.readU32(newest) ||
        !reader.readU8(count))
        return DecodeStatus::Truncated;
    // The count is bounded before it sizes the vector, and newest < count is the same tick rule
    // messageValid applies.
    if (kind != uint8_t(MessageKind::Input) || count == 0 || count > kMaxInputFrames ||
        newest < count)
        return DecodeStatus::Malformed;
    // Three frames need 24 bytes; with fewer left the message is Truncated before any frame is
    // built.
    if (size_t(count) * kFrameBytes > reader.remaining())
        return DecodeStatus::Truncated;
    out.frames.resize(count);
    for (uint8_t index = 0; index < count; ++index) {
        // With newest 100 and count 3 the frames get ticks 100, 99 and 98.
        out.frames[index].tick = newest - index;
        const DecodeStatus status = readFrame(reader, out.frames[index]);
        // Frames already read stay in out after a failure, so its contents count only when the
        // status is Ok.
        if (status != DecodeStatus::Ok)
            return status;
    }
    return expectEnd(reader);
}
