// SPDX-License-Identifier: MIT
// Random.h -- the generator's deterministic pseudo-random stream (splitmix64)
#pragma once

#include <cstdint>
#include <string>

#include "Vec3.h"

// The same seed and name give the same stream on every machine: the generator never uses the C
// library's rand or the standard distributions, whose output differs between libraries.
class Random {
  public:
    // A stream of its own for each named asset, so changing one asset leaves the others' bytes.
    Random(uint64_t seed, const std::string& name);

    uint64_t next();                 // 64 random bits
    float uniform();                 // [0, 1)
    float range(float lo, float hi); // [lo, hi)
    float gaussian();                // mean 0, deviation 1
    Vec3 unitVector();               // uniform on the unit sphere
    void unitQuaternion(float q[4]); // uniform over rotations: x, y, z, w

  private:
    uint64_t state_;
};
