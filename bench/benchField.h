// SPDX-License-Identifier: MIT
// benchField.h -- the asteroid field and the craft for the simulation benchmarks, without GL
#pragma once

#include "scene/Geometry.h"
#include "scene/Vector3.h"

#include <memory>
#include <vector>

class LocalPlayer;
class Object3d;

// An asteroid's shape as the simulation sees it: only its sphere. Draws nothing.
class RockShape final : public Geometry {
  public:
    explicit RockShape(float radius_) : radius(radius_) {}
    float radius; // world units
    void render() override {}
    BoundingVolume* createVolume() override;
};

// The world of a flight as the simulation steps it: 441 asteroids in gObjectList, placed as
// "Data/asteroids.dat" places them (a made-up field of the same extent when the data has not
// been generated), with the group sizes drawn as the world set-up draws them, then the local
// craft at the start of the flight slab, in gLocalPlayer. Destroying it empties gObjectList and
// clears gLocalPlayer.
class BenchField final {
  public:
    BenchField();
    ~BenchField();
    BenchField(const BenchField&) = delete;
    BenchField& operator=(const BenchField&) = delete;

    LocalPlayer* craft() const { return craft_.get(); }
    Vector3 lowCorner, highCorner; // the box around every asteroid centre, world units
    bool fromGameData = false;     // the placements came from the generated data

  private:
    std::vector<std::unique_ptr<RockShape>> shapes_;
    std::vector<std::unique_ptr<Object3d>> rocks_;
    std::unique_ptr<LocalPlayer> craft_;
};

// A point of the box [low, high], uniform, from randomDraw.
Vector3 randomPointIn(const Vector3& low, const Vector3& high);
