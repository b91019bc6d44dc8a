// SPDX-License-Identifier: MIT
// ships.cpp -- the attack ship, the fighter and the X-wing, assembled from closed lofted parts
#include "ships.h"

#include <algorithm>
#include <cmath>

#include "meshShapes.h"

namespace {

const Vec3 kAlongX(1, 0, 0), kUp(0, 1, 0), kRight(0, 0, 1);
constexpr float kCreaseDegrees = 40.0f; // edges sharper than this stay hard
constexpr float kDeg = kPi / 180.0f;

// An armoured hull section round (x, 0, 0): flat belly, sloped flanks, flat deck, sharp chines.
Ring armourSection(float x, float halfWidth, float top, float bottom) {
    const float w = halfWidth;
    return polygonRing(Vec3(x, 0, 0), kRight, kUp,
                       {{w, 0},
                        {0.8f * w, 0.6f * top},
                        {0.38f * w, top},
                        {-0.38f * w, top},
                        {-0.8f * w, 0.6f * top},
                        {-w, 0},
                        {-0.6f * w, -bottom},
                        {0.6f * w, -bottom}});
}

// A boxy fuselage section with chamfered corners.
Ring boxSection(float x, float halfWidth, float halfHeight) {
    const float w = halfWidth, h = halfHeight;
    return polygonRing(Vec3(x, 0, 0), kRight, kUp,
                       {{w, 0.5f * h},
                        {0.6f * w, h},
                        {-0.6f * w, h},
                        {-w, 0.5f * h},
                        {-w, -0.5f * h},
                        {-0.6f * w, -h},
                        {0.6f * w, -h},
                        {w, -0.5f * h}});
}

// A wing from its root to its tip section, each given by leading edge, chord and thickness.
struct WingStation {
    Vec3 leadingEdge;
    float chord; // along -x
    float thickness;
};

Mesh wing(const std::vector<WingStation>& stations, const Vec3& thicknessAxis) {
    std::vector<Ring> rings;
    for (const WingStation& s : stations)
        rings.push_back(airfoil(s.leadingEdge, kAlongX * -s.chord, thicknessAxis, s.thickness));
    return loft(rings);
}

// A gun barrel along x ending at the muzzle (x, y, z): a thin tube on a thicker breech.
Mesh cannon(float muzzleX, float y, float z, float length, float radius, int sides) {
    float breech = muzzleX - length * 0.8f;
    return latheX({{muzzleX, radius},
                   {breech, radius},
                   {breech - 0.02f, radius * 1.9f},
                   {muzzleX - length, radius * 1.9f},
                   {muzzleX - length - 0.02f, 0}},
                  y, z, sides, 1.0f, kPi / float(sides));
}

// Scales about the box centre so the largest side is 1, moving the mounts with the mesh, then
// splits the hard edges.
ShipModel finish(const std::string& fileName, const Mesh& parts, Vec3 mountA, Vec3 mountB) {
    Vec3 lo = parts.vertices[0], hi = lo;
    for (const Vec3& p : parts.vertices) {
        lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    Vec3 centre = (lo + hi) * 0.5f;
    float scale = 1.0f / std::max(hi.x - lo.x, std::max(hi.y - lo.y, hi.z - lo.z));
    Mesh scaled = parts;
    for (Vec3& p : scaled.vertices)
        p = (p - centre) * scale;
    return {fileName, splitCreases(scaled, kCreaseDegrees), (mountA - centre) * scale,
            (mountB - centre) * scale};
}

// A broad armoured wedge: a low hull widening to the back, a canopy hump, twin engine pods fused
// to its flanks with a cannon on each, and two canted tail fins.
ShipModel attackShip() {
    Mesh ship;
    ship.append(loft(
        {armourSection(0.50f, 0.05f, 0.010f, 0.006f), armourSection(0.40f, 0.10f, 0.032f, 0.018f),
         armourSection(0.22f, 0.19f, 0.066f, 0.032f), armourSection(0.02f, 0.28f, 0.096f, 0.042f),
         armourSection(-0.20f, 0.34f, 0.112f, 0.048f), armourSection(-0.38f, 0.36f, 0.108f, 0.048f),
         armourSection(-0.46f, 0.33f, 0.088f, 0.040f)}));
    ship.append(latheX({{0.27f, 0},
                        {0.19f, 0.044f},
                        {0.07f, 0.064f},
                        {-0.08f, 0.062f},
                        {-0.18f, 0.046f},
                        {-0.23f, 0}},
                       0.092f, 0, 10, 0.8f));
    const float podZ = 0.37f, podY = -0.01f;
    Mesh pod = latheX({{0.31f, 0},
                       {0.27f, 0.036f},
                       {0.21f, 0.060f},
                       {0.12f, 0.072f},
                       {-0.30f, 0.074f},
                       {-0.40f, 0.082f},
                       {-0.47f, 0.079f},
                       {-0.50f, 0.071f},
                       {-0.475f, 0.052f},
                       {-0.44f, 0}},
                      podY, podZ, 12);
    Mesh gun = cannon(0.40f, podY + 0.01f, podZ + 0.074f, 0.30f, 0.010f, 6);
    Ring finRoot = airfoil(Vec3(-0.20f, 0.09f, 0.20f), Vec3(-0.26f, 0, 0), kRight, 0.016f);
    Ring finTip = airfoil(Vec3(-0.38f, 0.20f, 0.235f), Vec3(-0.10f, 0, 0), kRight, 0.008f);
    Mesh fin = loft({finRoot, finTip});
    for (const Mesh& side : {pod, gun, fin}) {
        ship.append(side);
        ship.append(side.mirroredZ());
    }
    Vec3 muzzle(0.40f, podY + 0.01f, podZ + 0.074f);
    return finish("Attack_Ship.3ds", ship, Vec3(muzzle.x, muzzle.y, -muzzle.z), muzzle);
}

// A slim arrow: a long needle fuselage with a bubble canopy, swept wings with tip cannons, and
// one swept tail fin.
ShipModel fighter() {
    Mesh ship;
    ship.append(latheX({{0.50f, 0},
                        {0.42f, 0.018f},
                        {0.30f, 0.036f},
                        {0.15f, 0.050f},
                        {0.00f, 0.056f},
                        {-0.20f, 0.058f},
                        {-0.38f, 0.052f},
                        {-0.46f, 0.046f},
                        {-0.50f, 0.041f},
                        {-0.48f, 0.028f},
                        {-0.45f, 0}},
                       0, 0, 10, 0.85f, kPi / 10));
    ship.append(latheX({{0.27f, 0},
                        {0.20f, 0.022f},
                        {0.10f, 0.031f},
                        {0.00f, 0.029f},
                        {-0.08f, 0.019f},
                        {-0.13f, 0}},
                       0.036f, 0, 10, 0.85f));
    const float tipZ = 0.33f;
    Mesh leftWing = wing({{Vec3(0.10f, -0.004f, 0.02f), 0.42f, 0.024f},
                          {Vec3(-0.02f, -0.006f, 0.12f), 0.32f, 0.016f},
                          {Vec3(-0.21f, -0.012f, tipZ), 0.15f, 0.008f}},
                         kUp);
    Vec3 muzzle(0.06f, -0.012f, tipZ + 0.008f);
    Mesh gun = cannon(muzzle.x, muzzle.y, muzzle.z, 0.40f, 0.006f, 6);
    for (const Mesh& side : {leftWing, gun}) {
        ship.append(side);
        ship.append(side.mirroredZ());
    }
    Ring finRoot = airfoil(Vec3(-0.17f, 0.02f, 0), Vec3(-0.31f, 0, 0), kRight, 0.020f);
    Ring finMid = airfoil(Vec3(-0.30f, 0.12f, 0), Vec3(-0.17f, 0, 0), kRight, 0.012f);
    Ring finTip = airfoil(Vec3(-0.41f, 0.21f, 0), Vec3(-0.09f, 0, 0), kRight, 0.007f);
    ship.append(loft({finRoot, finMid, finTip}));
    return finish("Fighter.3ds", ship, Vec3(muzzle.x, muzzle.y, -muzzle.z), muzzle);
}

// A long boxy fuselage with a pointed nose, four wings spread in an X at the back, an engine at
// each wing root and a long cannon at each wing tip.
ShipModel xWing() {
    Mesh ship;
    ship.append(loft({boxSection(0.50f, 0.012f, 0.010f), boxSection(0.30f, 0.030f, 0.024f),
                      boxSection(0.10f, 0.046f, 0.040f), boxSection(-0.06f, 0.060f, 0.054f),
                      boxSection(-0.16f, 0.068f, 0.062f), boxSection(-0.44f, 0.068f, 0.062f),
                      boxSection(-0.50f, 0.058f, 0.052f)}));
    ship.append(
        latheX({{0.10f, 0}, {0.05f, 0.024f}, {-0.04f, 0.032f}, {-0.12f, 0.028f}, {-0.18f, 0}},
               0.050f, 0, 10, 0.8f));
    const float spread = 16 * kDeg;
    Vec3 upperMuzzle;
    for (int up = 0; up < 2; ++up) {
        const float sy = up ? 1.0f : -1.0f;
        Vec3 span(0, sy * std::sin(spread), std::cos(spread)); // outward along the right wing
        Vec3 across = cross(span, kAlongX);                    // the wing's thickness
        Mesh w = wing({{span * 0.05f + Vec3(-0.10f, 0, 0), 0.34f, 0.016f},
                       {span * 0.40f + Vec3(-0.25f, 0, 0), 0.20f, 0.008f}},
                      across);
        Vec3 engine = span * 0.100f + across * (sy * 0.012f);
        Mesh e = latheX({{0.03f, 0.028f},
                         {0.00f, 0.035f},
                         {-0.40f, 0.035f},
                         {-0.45f, 0.031f},
                         {-0.48f, 0.025f},
                         {-0.46f, 0.014f},
                         {-0.43f, 0}},
                        engine.y, engine.z, 10);
        Vec3 tip = span * 0.405f;
        Mesh gun = cannon(0.28f, tip.y, tip.z, 0.58f, 0.0045f, 6);
        for (const Mesh& side : {w, e, gun}) {
            ship.append(side);
            ship.append(side.mirroredZ());
        }
        if (up)
            upperMuzzle = Vec3(0.28f, tip.y, tip.z);
    }
    return finish("X-Wing.3ds", ship, Vec3(upperMuzzle.x, upperMuzzle.y, -upperMuzzle.z),
                  upperMuzzle);
}

} // namespace

std::vector<ShipModel> buildShips() {
    return {attackShip(), fighter(), xWing()};
}
