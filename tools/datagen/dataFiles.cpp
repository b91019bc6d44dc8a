// SPDX-License-Identifier: MIT
// dataFiles.cpp -- placing the asteroid field and writing it and the ship catalogue as text
#include "dataFiles.h"

#include <algorithm>
#include <cstdio>

#include "Random.h"

namespace {

// Scatters the asteroids and writes the field and the ship catalogue as text. makeAsteroidField
// draws candidates from one random stream and refuses some, so the order of its draws is part of
// the result. Both writers collect their lines in memory and pass them to writeText, which reports
// success as a bool. mountInWorldUnits converts the ships' mount points for the catalogue.
constexpr int kAsteroidCount = 441;
constexpr float kMinSeparation = 9.0f;
const Vec3 kFieldLow(-35, -70, -70), kFieldHigh(150, 70, 70);

bool writeText(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::fprintf(stderr, "skarvion_datagen: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, since buffered data may fail to reach the disk only here.
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "skarvion_datagen: writing %s failed\n", path.c_str());
    return ok;
}

} // namespace

std::vector<AsteroidPlacement> makeAsteroidField(uint64_t seed) {
    Random rng(seed, "asteroid field");
    std::vector<AsteroidPlacement> field;
    float separation = kMinSeparation;
    // Counts refused candidates as well as placed ones.
    for (int tries = 1; int(field.size()) < kAsteroidCount; ++tries) {
        if (tries % 200000 == 0) // never reached with these numbers; keeps the loop finite
            separation *= 0.9f;
        // One draw a statement, z first: the order gcc took when they were arguments of one call
        // (the compiler picks that order), which keeps the field's bytes.
        const float z = rng.range(kFieldLow.z, kFieldHigh.z);
        const float y = rng.range(kFieldLow.y, kFieldHigh.y);
        const float x = rng.range(kFieldLow.x, kFieldHigh.x);
        Vec3 p(x, y, z);
        // Sparse where the craft comes in, full density from x = 60 on.
        float keep = 0.35f + 0.65f * smoothstep(-35.0f, 60.0f, p.x);
        // The chance is 0.35 at x = -35, 0.675 at x = 12.5 and 1 from x = 60 on. The draw is made
        // even where it cannot refuse, so skipping it there would shift the stream.
        if (rng.uniform() >= keep)
            continue;
        bool clear = std::all_of(field.begin(), field.end(), [&](const AsteroidPlacement& a) {
            Vec3 d = a.position - p;
            // Comparing squares saves a square root for each pair.
            return dot(d, d) >= separation * separation;
        });
        if (!clear)
            continue;
        AsteroidPlacement a;
        a.position = p;
        // Drawn only for an accepted position; moving it above the tests would change every later
        // asteroid.
        rng.unitQuaternion(a.orientation);
        field.push_back(a);
    }
    return field;
}

bool writeAsteroidFile(const std::string& path, const std::vector<AsteroidPlacement>& field) {
    std::string text;
    char line[256];
    for (const AsteroidPlacement& a : field) {
        std::snprintf(line, sizeof line, "(%f, %f, %f) (%f, %f, %f, %f)\n", a.position.x,
                      a.position.y, a.position.z, a.orientation[0], a.orientation[1],
                      a.orientation[2], a.orientation[3]);
        text += line;
    }
    return writeText(path, text);
}

// The mesh needs at least one vertex and a box of non-zero size. The centre is the mean of the
// vertices, not of the box, and copies made by crease splitting each count, so pass the same mesh
// that goes into the model file. With a mean x of 1 and a largest side of 4, a mount at x = 3
// comes out at 0.5.
Vec3 mountInWorldUnits(const Mesh& mesh, const Vec3& mount) {
    double sum[3] = {0, 0, 0};
    Vec3 lo = mesh.vertices[0], hi = lo;
    for (const Vec3& p : mesh.vertices) {
        sum[0] += p.x;
        sum[1] += p.y;
        sum[2] += p.z;
        lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    const double n = double(mesh.vertices.size());
    Vec3 centroid(float(sum[0] / n), float(sum[1] / n), float(sum[2] / n));
    float extent = std::max(hi.x - lo.x, std::max(hi.y - lo.y, hi.z - lo.z));
    return (mount - centroid) * (1.0f / extent);
}

bool writeCatalogue(const std::string& path, const std::vector<ShipModel>& ships) {
    std::string text;
    char line[512];
    for (const ShipModel& ship : ships) {
        Vec3 a = mountInWorldUnits(ship.mesh, ship.mountA);
        Vec3 b = mountInWorldUnits(ship.mesh, ship.mountB);
        std::snprintf(line, sizeof line, "Models/%s 0 %f %f %f %f %f %f\n", ship.fileName.c_str(),
                      a.x, a.y, a.z, b.x, b.y, b.z);
        text += line;
    }
    return writeText(path, text);
}
