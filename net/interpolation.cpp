// SPDX-License-Identifier: MIT
// interpolation.cpp -- blends between two snapshots and straight shot flight
#include "net/interpolation.h"

#include <cmath>

namespace {

float blend(float a, float b, float t) {
    return a + (b - a) * t;
}

Vector3 blend(const Vector3& a, const Vector3& b, float t) {
    return {blend(a.x, b.x, t), blend(a.y, b.y, t), blend(a.z, b.z, t)};
}

// q and -q are one orientation: blend toward the one nearer a, then normalise.
Quaternion blend(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
    Quaternion q{blend(a.x, sign * b.x, t), blend(a.y, sign * b.y, t), blend(a.z, sign * b.z, t),
                 blend(a.w, sign * b.w, t)};
    // Never near 0: a and the chosen b are unit and at most a quarter turn of 4-space apart.
    const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
}

} // namespace

CraftSample interpolateCraft(const CraftState& from, const CraftState& to, float t) {
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const CraftSample a = craftSampleOf(from);
    const CraftSample b = craftSampleOf(to);
    CraftSample out = t < 1 ? a : b;
    out.position = blend(a.position, b.position, t);
    out.orientation = blend(a.orientation, b.orientation, t);
    out.speed = blend(a.speed, b.speed, t);
    out.shield = blend(a.shield, b.shield, t);
    out.energy = blend(a.energy, b.energy, t);
    return out;
}

Vector3 shotPositionAt(const ShotState& shot, double tick, int ticksPerSecond) {
    const double seconds = (tick - double(shot.firedTick)) / double(ticksPerSecond);
    const Vector3 start = positionOf(shot.start);
    const Vector3 velocity = velocityOf(shot.velocity);
    return {float(start.x + velocity.x * seconds), float(start.y + velocity.y * seconds),
            float(start.z + velocity.z * seconds)};
}

void InterpolationBuffer::add(const Snapshot& snapshot) {
    if (!snapshots_.empty() && snapshot.serverTick <= snapshots_.back().serverTick)
        return;
    snapshots_.push_back(snapshot);
    if (snapshots_.size() > kHeld)
        snapshots_.pop_front();
}

uint32_t InterpolationBuffer::newestTick() const {
    return snapshots_.empty() ? 0 : snapshots_.back().serverTick;
}

bool InterpolationBuffer::craftAt(uint16_t id, double tick, CraftSample& out) const {
    if (snapshots_.empty())
        return false;
    size_t later = 0; // the first snapshot at or after tick
    while (later < snapshots_.size() && double(snapshots_[later].serverTick) < tick)
        ++later;
    const size_t earlier = later == 0 ? 0 : later - 1;
    if (later == snapshots_.size())
        later = earlier; // after them all: the newest as it is
    const Snapshot& from = snapshots_[earlier];
    const Snapshot& to = snapshots_[later];
    const CraftState* a = from.findCraft(id);
    const CraftState* b = to.findCraft(id);
    if (!a || !b)
        return false;
    const double span = double(to.serverTick) - double(from.serverTick);
    const float t = span > 0 ? float((tick - double(from.serverTick)) / span) : 1.0f;
    out = interpolateCraft(*a, *b, t);
    return true;
}
