// SPDX-License-Identifier: MIT
// textFiles_test.cpp -- the ship catalogue and the asteroid field, as the game scans them
#include <cmath>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include "dataFolder.h"

namespace {

struct Point {
    double x, y, z;
};

// Distance from p to the start slab: x -60 to -50, y and z -50 to 50.
double distanceToSlab(const Point& p) {
    auto outside = [](double v, double lo, double hi) {
        return v < lo ? lo - v : (v > hi ? v - hi : 0.0);
    };
    double dx = outside(p.x, -60, -50), dy = outside(p.y, -50, 50), dz = outside(p.z, -50, 50);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The ship's vertices as the game draws them with yaw 0 and size 1: centred on the mean of the
// vertices, scaled so the largest box side is one world unit.
std::vector<Point> drawnVertices(const std::string& path) {
    std::vector<Point> v;
    Lib3dsFile* file = lib3ds_file_load(path.c_str());
    if (!file)
        return v;
    for (Lib3dsMesh* m = file->meshes; m; m = m->next)
        for (unsigned i = 0; i < m->points; ++i) {
            const float* p = m->pointL[i].pos;
            v.push_back({p[0], p[2], -p[1]});
        }
    lib3ds_file_free(file);
    Point mean{0, 0, 0}, lo = v.at(0), hi = v.at(0);
    for (const Point& p : v) {
        mean = {mean.x + p.x, mean.y + p.y, mean.z + p.z};
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    }
    mean = {mean.x / v.size(), mean.y / v.size(), mean.z / v.size()};
    double extent = std::fmax(hi.x - lo.x, std::fmax(hi.y - lo.y, hi.z - lo.z));
    for (Point& p : v)
        p = {(p.x - mean.x) / extent, (p.y - mean.y) / extent, (p.z - mean.z) / extent};
    return v;
}

} // namespace

TEST(Catalogue, ListsTheThreeShipsWithGunsAtTheirWingTipsOrPods) {
    bool complete = false;
    std::vector<std::string> lines = readLines(gameFile("Data/craft_info.dat"), &complete);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(complete) << "the last line has no line end";
    const char* expected[] = {"Models/Attack_Ship.3ds", "Models/Fighter.3ds", "Models/X-Wing.3ds"};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        char model[256];
        float yaw, a[3], b[3];
        int used = -1;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%255s %f %f %f %f %f %f %f%n", model, &yaw, &a[0],
                              &a[1], &a[2], &b[0], &b[1], &b[2], &used),
                  8);
        EXPECT_EQ(size_t(used), lines[i].size()) << "text after the eighth field";
        EXPECT_STREQ(model, expected[i]);
        EXPECT_EQ(yaw, 0.0f) << "the models already point their nose along +x";
        // A mirrored pair, A on the left (-z), ahead of the centre, out at the sides.
        EXPECT_EQ(a[0], b[0]);
        EXPECT_EQ(a[1], b[1]);
        EXPECT_EQ(a[2], -b[2]);
        EXPECT_LT(a[2], -0.25f);
        EXPECT_GT(a[0], 0.0f);
        // On the hull: the muzzle is a point of the drawn model's surface.
        std::vector<Point> hull = drawnVertices(gameFile(model));
        ASSERT_FALSE(hull.empty());
        for (const float* m : {a, b}) {
            double nearest = 1e9;
            for (const Point& p : hull)
                nearest = std::fmin(nearest, std::hypot(p.x - m[0], p.y - m[1], p.z - m[2]));
            EXPECT_LT(nearest, 0.03) << "mount (" << m[0] << ", " << m[1] << ", " << m[2] << ")";
        }
    }
}

TEST(AsteroidField, HoldsFourHundredFortyOneFullLinesInTheGamesLayout) {
    bool complete = false;
    std::vector<std::string> lines = readLines(gameFile("Data/asteroids.dat"), &complete);
    ASSERT_EQ(lines.size(), 441u) << "7 groups of 63";
    EXPECT_TRUE(complete) << "the last line has no line end";
    std::vector<Point> positions;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
        ASSERT_LT(lines[i].size(), 511u) << "longer than the game's line buffer";
        float v[7];
        int used = -1;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "(%f, %f, %f) (%f, %f, %f, %f)%n", &v[0], &v[1],
                              &v[2], &v[3], &v[4], &v[5], &v[6], &used),
                  7);
        EXPECT_EQ(size_t(used), lines[i].size());
        // Exactly the layout "(%f, %f, %f) (%f, %f, %f, %f)": printing the values again gives
        // the line back.
        char again[512];
        std::snprintf(again, sizeof again, "(%f, %f, %f) (%f, %f, %f, %f)", v[0], v[1], v[2], v[3],
                      v[4], v[5], v[6]);
        EXPECT_EQ(lines[i], again);
        for (float f : v)
            ASSERT_TRUE(std::isfinite(f));
        Point p{v[0], v[1], v[2]};
        EXPECT_GE(distanceToSlab(p), 12.0) << "too close to where the craft starts";
        EXPECT_GT(p.x, -50.0) << "behind the start slab";
        EXPECT_LE(std::fabs(p.y), 70.0);
        EXPECT_LE(std::fabs(p.z), 70.0);
        EXPECT_LE(p.x, 150.0);
        EXPECT_NEAR(std::sqrt(v[3] * v[3] + v[4] * v[4] + v[5] * v[5] + v[6] * v[6]), 1.0, 1e-5)
            << "not a unit quaternion";
        positions.push_back(p);
    }
    // No two rocks so close that two of the largest (size 8) would overlap: the game gives each
    // a bounding sphere of 8 x (largest centre distance / largest box side) of the model.
    std::vector<Point> rock = drawnVertices(gameFile("Models/Asteroid_1.3ds"));
    ASSERT_FALSE(rock.empty());
    double radius = 0;
    for (const Point& p : rock)
        radius = std::fmax(radius, 8 * std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    double closest = 1e9;
    for (size_t i = 0; i < positions.size(); ++i)
        for (size_t j = i + 1; j < positions.size(); ++j)
            closest = std::fmin(closest, std::hypot(positions[i].x - positions[j].x,
                                                    positions[i].y - positions[j].y,
                                                    positions[i].z - positions[j].z));
    EXPECT_GE(closest, 2 * radius);
}
