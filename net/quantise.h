// SPDX-License-Identifier: MIT
// quantise.h -- a craft's and a shot's floats as the whole numbers a snapshot carries, and back
//
// Ranges and steps (values outside a range are clamped to its ends; NaN counts as 0):
//   position  world units, step 1/1024 (error at most 0.00049), range +-2,097,152
//   speed     world units per second, step 1/256, range +-127.99 (the flight model keeps +-10.1)
//   shield    points, step 1/64, range -512 to +511.98 (damage can take it below 0)
//   energy    points, step 1/256, range 0 to 255.99 (the flight model keeps 0 to 100)
//   velocity  of a shot, world units per second, step 1/64, range +-511.98 (shots reach 110)
//   orientation  unit quaternion, "smallest three": the index of the largest component and the
//             other three in steps of 1/(32767 * sqrt 2); each component within 0.00003, the
//             largest one (rebuilt from the others) within 0.0002 of the original
#pragma once

#include "scene/Quaternion.h"
#include "scene/Vector3.h"

#include <cstdint>

constexpr float kPositionStep = 1.0f / 1024;
constexpr float kSpeedStep = 1.0f / 256;
constexpr float kShieldStep = 1.0f / 64;
constexpr float kEnergyStep = 1.0f / 256;
constexpr float kVelocityStep = 1.0f / 64;

struct QuantisedVector {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const QuantisedVector& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const QuantisedVector& o) const { return !(*this == o); }
};

// A unit quaternion with its largest component (by magnitude, made positive: q and -q are the
// same turn) left out and rebuilt from the others.
struct QuantisedOrientation {
    uint8_t largest = 3;   // 0 to 3: which of x, y, z, w is left out
    int16_t small[3] = {}; // the other three in order, each times 32767 * sqrt 2
    bool operator==(const QuantisedOrientation& o) const {
        return largest == o.largest && small[0] == o.small[0] && small[1] == o.small[1] &&
               small[2] == o.small[2];
    }
    bool operator!=(const QuantisedOrientation& o) const { return !(*this == o); }
};

QuantisedVector quantisePosition(const Vector3& position);
Vector3 positionOf(const QuantisedVector& position);

QuantisedVector quantiseVelocity(const Vector3& velocity); // components within int16
Vector3 velocityOf(const QuantisedVector& velocity);

int16_t quantiseSpeed(float speed);
float speedOf(int16_t speed);
int16_t quantiseShield(float shield);
float shieldOf(int16_t shield);
uint16_t quantiseEnergy(float energy);
float energyOf(uint16_t energy);

// The orientation need not be exactly unit length; it is normalised first. A zero quaternion
// becomes the identity.
QuantisedOrientation quantiseOrientation(const Quaternion& orientation);
// Always a unit quaternion, whatever the numbers (a decoder may hand any int16 values).
Quaternion orientationOf(const QuantisedOrientation& orientation);
