// SPDX-License-Identifier: MIT
// ServerField.cpp -- the field's rocks as the world set-up makes them
#include "server/ServerField.h"

#include "assets/Model3ds.h"
#include "match/asteroidField.h"
#include "scene/Object3d.h"
#include "scene/Vector3.h"

namespace {
const char* const kAsteroidFieldPath = "Data/asteroids.dat";
const char* const kAsteroidModelPath = "Models/Asteroid_1.3ds";
constexpr int kMaxAsteroidSize = 8; // world units: the largest side of a group's rock
constexpr int kAsteroidTextures = 3;
} // namespace

ServerField::ServerField() {
    const std::vector<AsteroidPlacement> field = loadAsteroidField(kAsteroidFieldPath);
    for (int group = 0; group < kAsteroidGroups; ++group) {
        const int size = randomDraw() % kMaxAsteroidSize + 1;
        (void)(randomDraw() % kAsteroidTextures); // the game's texture draw: the same sizes follow
        models_.push_back(
            std::make_unique<Model3ds>(kAsteroidModelPath, 0, float(size), -1, kAsteroidCount));
        for (int n = 0; n < kAsteroidsPerGroup; ++n) {
            const AsteroidPlacement& placement = field[size_t(group * kAsteroidsPerGroup + n)];
            auto rock = std::make_unique<Object3d>(models_.back().get(), placement.position);
            rock->orientation = placement.orientation;
            rocks_.push_back(std::move(rock));
        }
    }
}

ServerField::~ServerField() {
    rocks_.clear();
    models_.clear();
}
