// SPDX-License-Identifier: MIT
// benchField.cpp -- the simulation benchmarks' world: the real placements, sphere-only shapes
#include "bench/benchField.h"

#include "assets/Reader3ds.h"
#include "assets/modelMeasure.h"
#include "bench/benchPaths.h"
#include "flight/LocalPlayer.h"
#include "scene/BoundingSphere.h"
#include "scene/Object3d.h"
#include "match/asteroidField.h"
#include "scene/worldGlobals.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

BoundingVolume* RockShape::createVolume() {
    return new BoundingSphere(radius);
}

namespace {

// Radius of the asteroid's sphere per world unit of size: the model's farthest vertex from its
// centroid over its largest box side. 0.6 when the model has not been generated.
float radiusPerSize() {
    const std::string path = benchGamePath("Models/Asteroid_1.3ds");
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return 0.6f;
    Scene3ds scene;
    Reader3ds reader([](const char*, const char*) {});
    if (!reader.load(scene, path.c_str()))
        return 0.6f;
    const ModelMeasure m = measureScene(scene);
    return m.modelRadius * modelScale(1, m.extent);
}

std::vector<AsteroidPlacement> placements(bool& fromGameData) {
    const std::string path = benchGamePath("Data/asteroids.dat");
    struct stat info {};
    fromGameData = stat(path.c_str(), &info) == 0;
    if (fromGameData)
        return loadAsteroidField(path.c_str());
    std::vector<AsteroidPlacement> field(kAsteroidCount);
    for (AsteroidPlacement& p : field)
        p.position = randomPointIn(Vector3(-40, -40, -40), Vector3(40, 40, 40));
    return field;
}

} // namespace

Vector3 randomPointIn(const Vector3& low, const Vector3& high) {
    const float x = unitRandom(), y = unitRandom(), z = unitRandom();
    return Vector3(low.x + x * (high.x - low.x), low.y + y * (high.y - low.y),
                   low.z + z * (high.z - low.z));
}

BenchField::BenchField() {
    std::srand(2024); // the same field and shots on every run
    const float perSize = radiusPerSize();
    const std::vector<AsteroidPlacement> field = placements(fromGameData);
    lowCorner = Vector3(1e30f, 1e30f, 1e30f);
    highCorner = Vector3(-1e30f, -1e30f, -1e30f);
    for (int group = 0; group < kAsteroidGroups; ++group) {
        const int size = randomDraw() % 8 + 1;
        shapes_.push_back(std::make_unique<RockShape>(float(size) * perSize));
        for (int i = 0; i < kAsteroidsPerGroup; ++i) {
            const AsteroidPlacement& p = field[size_t(group * kAsteroidsPerGroup + i)];
            auto rock = std::make_unique<Object3d>(shapes_.back().get(), p.position);
            rock->orientation = p.orientation;
            lowCorner =
                Vector3(std::min(lowCorner.x, p.position.x), std::min(lowCorner.y, p.position.y),
                        std::min(lowCorner.z, p.position.z));
            highCorner =
                Vector3(std::max(highCorner.x, p.position.x), std::max(highCorner.y, p.position.y),
                        std::max(highCorner.z, p.position.z));
            rocks_.push_back(std::move(rock));
        }
    }
    // Without a shader context the shield's program fails once, on standard error; the
    // simulation does not use it.
    craft_ = std::make_unique<LocalPlayer>(nullptr, Vector3(-55, 0, 0), gSpawnDirection);
    gLocalPlayer = craft_.get();
}

BenchField::~BenchField() {
    gLocalPlayer = nullptr;
    craft_.reset();
    rocks_.clear();
}
