// SPDX-License-Identifier: MIT
// quantise.cpp -- floats to steps and back, clamped to the ranges the wire holds
#include "net/quantise.h"

#include <cmath>

namespace {

constexpr int32_t kPositionLimit = INT32_MAX;      // 2^31 - 1 steps: +-2,097,152 units
constexpr float kSmallScale = 32767 * 1.41421356f; // largest other component: 1/sqrt 2

// value / step rounded to the nearest whole number, clamped to [lo, hi]; NaN gives 0.
int32_t steps(float value, float step, int32_t lo, int32_t hi) {
    if (!(value == value))
        return 0;
    const double scaled = std::nearbyint(double(value) / double(step));
    if (scaled <= double(lo))
        return lo;
    if (scaled >= double(hi))
        return hi;
    return int32_t(scaled);
}

float component(const Quaternion& q, int index) {
    const float values[4] = {q.x, q.y, q.z, q.w};
    return values[index];
}

} // namespace

QuantisedVector quantisePosition(const Vector3& p) {
    return {steps(p.x, kPositionStep, -kPositionLimit, kPositionLimit),
            steps(p.y, kPositionStep, -kPositionLimit, kPositionLimit),
            steps(p.z, kPositionStep, -kPositionLimit, kPositionLimit)};
}

// In double first: an int32 has more digits than a float, so it is rounded only once.
Vector3 positionOf(const QuantisedVector& p) {
    return {float(double(p.x) * kPositionStep), float(double(p.y) * kPositionStep),
            float(double(p.z) * kPositionStep)};
}

QuantisedVector quantiseVelocity(const Vector3& v) {
    return {steps(v.x, kVelocityStep, INT16_MIN, INT16_MAX),
            steps(v.y, kVelocityStep, INT16_MIN, INT16_MAX),
            steps(v.z, kVelocityStep, INT16_MIN, INT16_MAX)};
}

Vector3 velocityOf(const QuantisedVector& v) {
    return {float(v.x) * kVelocityStep, float(v.y) * kVelocityStep, float(v.z) * kVelocityStep};
}

int16_t quantiseSpeed(float speed) {
    return int16_t(steps(speed, kSpeedStep, INT16_MIN, INT16_MAX));
}
float speedOf(int16_t speed) {
    return float(speed) * kSpeedStep;
}
int16_t quantiseShield(float shield) {
    return int16_t(steps(shield, kShieldStep, INT16_MIN, INT16_MAX));
}
float shieldOf(int16_t shield) {
    return float(shield) * kShieldStep;
}
uint16_t quantiseEnergy(float energy) {
    return uint16_t(steps(energy, kEnergyStep, 0, UINT16_MAX));
}
float energyOf(uint16_t energy) {
    return float(energy) * kEnergyStep;
}

QuantisedOrientation quantiseOrientation(const Quaternion& q) {
    const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(norm > 0) || !std::isfinite(norm))
        return {}; // the identity: largest w, the others 0
    int largest = 0;
    for (int index = 1; index < 4; ++index)
        if (std::fabs(component(q, index)) > std::fabs(component(q, largest)))
            largest = index;
    const float sign = component(q, largest) < 0 ? -1.0f : 1.0f; // makes the left-out one positive
    QuantisedOrientation out;
    out.largest = uint8_t(largest);
    int slot = 0;
    for (int index = 0; index < 4; ++index)
        if (index != largest)
            out.small[slot++] = int16_t(
                steps(sign * component(q, index) / norm, 1.0f / kSmallScale, -32767, 32767));
    return out;
}

Quaternion orientationOf(const QuantisedOrientation& o) {
    float values[4];
    float sum = 0;
    int slot = 0;
    const int largest = o.largest & 3;
    for (int index = 0; index < 4; ++index) {
        if (index == largest)
            continue;
        values[index] = float(o.small[slot++]) / kSmallScale;
        sum += values[index] * values[index];
    }
    values[largest] = sum < 1 ? std::sqrt(1 - sum) : 0;
    // Numbers no encoder makes (three components near 1) still give a unit quaternion.
    const float norm = std::sqrt(sum + values[largest] * values[largest]);
    for (float& value : values)
        value /= norm;
    return {values[0], values[1], values[2], values[3]};
}
