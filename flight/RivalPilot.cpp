// SPDX-License-Identifier: MIT
// RivalPilot.cpp -- the rival's per-step decision: break off, avoid, chase, lead and fire
#include "flight/RivalPilot.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kChaseThrottle = 6;  // far from the target
constexpr float kCloseThrottle = 2;  // near the firing distance, and while steering away
constexpr float kCruiseThrottle = 3; // no target
constexpr float kReachMargin = 0.8f; // of the reach: shots fired nearer than that arrive

float clampTurn(float angle) {
    return std::max(-kPilotMaxTurn, std::min(kPilotMaxTurn, angle));
}

// The turn toward direction d: yaw about up (a positive yaw turns the nose toward -right),
// pitch about right (a positive pitch turns it toward up). Straight behind turns right.
void steerToward(const PilotView& v, const Vector3& d, PilotOrders& orders) {
    const float ahead = dot(d, v.forward), side = dot(d, v.right), rise = dot(d, v.up);
    orders.yaw = clampTurn(-std::atan2(side, ahead));
    orders.pitch = clampTurn(std::atan2(rise, std::sqrt(ahead * ahead + side * side)));
    if (ahead < 0 && std::fabs(side) < kTolerance)
        orders.yaw = -kPilotMaxTurn;
}

// Where to aim for a shot of speed to meet a target moving at constant velocity: two rounds of
// the time of flight are plenty at these speeds.
Vector3 leadPoint(const PilotView& v, float shotSpeed) {
    Vector3 aim = v.targetPosition;
    if (shotSpeed <= 0)
        return aim;
    for (int round = 0; round < 2; ++round)
        aim = v.targetPosition + v.targetVelocity * (length(aim - v.position) / shotSpeed);
    return aim;
}

float offNose(const PilotView& v, const Vector3& point) {
    const Vector3 d = normalize(point - v.position);
    return std::acos(std::max(-1.0f, std::min(1.0f, dot(d, v.forward))));
}

bool shouldFire(const PilotView& v, const PilotWeapon& weapon, float throttle) {
    if (!weapon.armed || v.energy <= weapon.energyCost)
        return false;
    const float shotSpeed = weapon.shotSpeed * (std::fabs(throttle) + 1);
    const Vector3 aim = leadPoint(v, shotSpeed);
    const float range =
        std::min(kPilotFireRange, pilotReach(weapon, throttle, v.seconds) * kReachMargin);
    return length(aim - v.position) <= range && offNose(v, aim) <= kPilotFireCone;
}

const PilotWeapon& longerReach(const PilotView& v) {
    if (!v.primary.armed)
        return v.secondary;
    if (!v.secondary.armed)
        return v.primary;
    return v.secondary.shotSpeed > v.primary.shotSpeed ? v.secondary : v.primary;
}

float chaseThrottle(float distance, float firingDistance) {
    if (distance > firingDistance * 1.5f)
        return kChaseThrottle;
    if (distance > firingDistance)
        return kCloseThrottle;
    return distance > kPilotNearest ? 1.0f : 0.0f;
}

void chase(const PilotView& v, PilotMemory& m, PilotOrders& orders) {
    const PilotWeapon& steering = longerReach(v);
    const float distance = length(v.targetPosition - v.position);
    const float reach = pilotReach(steering, kCloseThrottle, v.seconds) * kReachMargin;
    const float firingDistance = std::max(kPilotNearest, std::min(kPilotFiringDistance, reach));
    orders.throttle = chaseThrottle(distance, firingDistance);
    const float shotSpeed = steering.shotSpeed * (std::fabs(orders.throttle) + 1);
    steerToward(v, normalize(leadPoint(v, shotSpeed) - v.position), orders);

    if (m.fireWait > 0)
        return;
    orders.firePrimary = shouldFire(v, v.primary, orders.throttle);
    orders.fireSecondary = !orders.firePrimary && shouldFire(v, v.secondary, orders.throttle);
    if (orders.firePrimary || orders.fireSecondary)
        m.fireWait = kPilotFireInterval;
}

// Away from point: the part of the way to it across the nose, reversed; dead ahead, up.
Vector3 awayFrom(const PilotView& v, const Vector3& point) {
    const Vector3 to = point - v.position;
    Vector3 across = to - v.forward * dot(to, v.forward);
    if (length(across) < kTolerance)
        across = -v.up;
    return normalize(v.forward * 0.2f - normalize(across));
}

} // namespace

float pilotReach(const PilotWeapon& weapon, float throttle, float seconds) {
    if (!weapon.armed)
        return 0;
    return weapon.shotSpeed * (std::fabs(throttle) + 1) * seconds * float(kPilotShotSteps);
}

void pilotBounced(PilotMemory& memory, const Vector3& point) {
    memory.breakOffLeft = kPilotBreakOffSeconds;
    memory.breakOffFrom = point;
}

PilotOrders decidePilot(const PilotView& v, PilotMemory& m) {
    m.fireWait = std::max(0.0f, m.fireWait - v.seconds);
    PilotOrders orders;
    if (m.breakOffLeft > 0) {
        m.breakOffLeft -= v.seconds;
        orders.throttle = kCloseThrottle;
        steerToward(v, normalize(v.position - m.breakOffFrom), orders);
    } else if (v.rockAhead) {
        orders.throttle = kCloseThrottle;
        steerToward(v, awayFrom(v, v.rockCentre), orders);
    } else if (v.hasTarget) {
        chase(v, m, orders);
    } else {
        orders.throttle = kCruiseThrottle;
        if (length(v.home - v.position) > kPilotHomeRadius)
            steerToward(v, normalize(v.home - v.position), orders);
    }
    return orders;
}
