// SPDX-License-Identifier: MIT
// RivalPilot.cpp -- the rival's decision of one step: break off, avoid, evade, retreat, chase,
// lead and fire
#include "flight/RivalPilot.h"

#include "flight/RivalRandom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCloseThrottle = 4;   // at the firing distance: moving, not a sitting target
constexpr float kAvoidThrottle = 2;   // steering round a rock or away from a bounce
constexpr float kCruiseThrottle = 3;  // no target
constexpr float kRetreatThrottle = 8; // turning away to recover
constexpr float kReachMargin = 0.8f;  // of the reach: shots fired nearer than that arrive
constexpr float kPassDistance = 2 * kPilotNearest; // nearer than this, it passes and extends
constexpr float kExtendSeconds = 1.2f;             // flown on after a pass before turning back
constexpr float kJinkSeconds = 0.35f;              // a jink holds one direction this long
constexpr float kAimDrift = 2.5f; // of the gap to its goal, the aim error closes a second

float clampTurn(float angle, float most) {
    return std::max(-most, std::min(most, angle));
}

// The turn toward direction d: yaw about up (a positive yaw turns the nose toward -right),
// pitch about right (a positive pitch turns it toward up). Straight behind turns right.
void steerToward(const PilotView& v, const PilotTraits& t, const Vector3& d, PilotOrders& o) {
    const float most = t.turnRate * v.seconds;
    const float ahead = dot(d, v.forward), side = dot(d, v.right), rise = dot(d, v.up);
    o.yaw = clampTurn(-std::atan2(side, ahead), most);
    o.pitch = clampTurn(std::atan2(rise, std::sqrt(ahead * ahead + side * side)), most);
    if (ahead < 0 && std::fabs(side) < kTolerance)
        o.yaw = -most;
}

float shotSpeedAt(const PilotWeapon& w, float throttle) {
    return w.shotSpeed * (std::fabs(throttle) + 1);
}

// Where to aim for a shot of speed to meet a target moving at the velocity the pilot has taken
// in: two rounds of the time of flight are plenty at these speeds.
Vector3 leadPoint(const PilotView& v, const Vector3& velocity, float shotSpeed) {
    Vector3 aim = v.targetPosition;
    if (shotSpeed <= 0)
        return aim;
    for (int round = 0; round < 2; ++round)
        aim = v.targetPosition + velocity * (length(aim - v.position) / shotSpeed);
    return aim;
}

float angleBetween(const Vector3& a, const Vector3& b) {
    return std::acos(std::max(-1.0f, std::min(1.0f, dot(normalize(a), normalize(b)))));
}

bool affords(const PilotView& v, const PilotWeapon& w) {
    return w.armed && v.energy > w.energyCost;
}

// The gun for this range: of those whose shot reaches the target, the one with the most damage
// a firing whose shot arrives within kPilotMaxFlight (damage per energy is the same for every
// gun, so the hits decide: a slow shot is only worth its damage when it arrives before the
// target has moved off); else the fastest that reaches. Null when none reaches or pays.
const PilotWeapon* gunForRange(const PilotView& v, float distance, float throttle) {
    const PilotWeapon* best = nullptr;
    const PilotWeapon* fastest = nullptr;
    for (const PilotWeapon* w : {&v.primary, &v.secondary}) {
        if (!affords(v, *w))
            continue;
        const float reach =
            std::min(kPilotFireRange, pilotReach(*w, throttle, v.seconds) * kReachMargin);
        if (distance > reach)
            continue;
        if (!fastest || w->shotSpeed > fastest->shotSpeed)
            fastest = w;
        const float flight = distance / shotSpeedAt(*w, throttle);
        if (flight <= kPilotMaxFlight && (!best || w->damage > best->damage))
            best = w;
    }
    return best ? best : fastest;
}

// The gun to steer by: the one for the range, else the faster armed one.
const PilotWeapon& steeringGun(const PilotView& v, float distance, float throttle) {
    if (const PilotWeapon* w = gunForRange(v, distance, throttle))
        return *w;
    if (!v.primary.armed)
        return v.secondary;
    if (!v.secondary.armed)
        return v.primary;
    return v.secondary.shotSpeed > v.primary.shotSpeed ? v.secondary : v.primary;
}

// Symmetric, peaked at 0, within [-1, 1): the sum of two uniform draws.
float wobble(RivalRandom& random) {
    return random.range(-0.5f, 0.5f) + random.range(-0.5f, 0.5f);
}

// The aim error drifts toward a goal redrawn every two reaction times, its size growing with the
// distance and with how fast the target crosses the sight.
void driftAim(const PilotView& v, PilotMemory& m, const PilotTraits& t, RivalRandom& random) {
    const Vector3 to = v.targetPosition - v.position;
    const float distance = std::max(length(to), kTolerance);
    const Vector3 across = m.seenVelocity - normalize(to) * dot(m.seenVelocity, normalize(to));
    const float crossing = length(across) / distance; // radians a second
    const float size = t.aimError + t.aimErrorPerUnit * distance + t.aimErrorPerTurn * crossing;
    m.aimRedrawLeft -= v.seconds;
    if (m.aimRedrawLeft <= 0) {
        m.aimRedrawLeft = 2 * t.reactionSeconds;
        m.aimRightGoal = size * 2 * wobble(random);
        m.aimUpGoal = size * 2 * wobble(random);
    }
    const float k = std::min(1.0f, kAimDrift * v.seconds);
    m.aimRight += (m.aimRightGoal - m.aimRight) * k;
    m.aimUp += (m.aimUpGoal - m.aimUp) * k;
}

// The target's velocity as the pilot takes it in: it catches up over the reaction time, so a
// turn of the target is led late.
void takeInVelocity(const PilotView& v, PilotMemory& m, const PilotTraits& t) {
    const float k = 1 - std::exp(-v.seconds / std::max(t.reactionSeconds, 0.01f));
    m.seenVelocity += (v.targetVelocity - m.seenVelocity) * k;
}

float chaseThrottle(float distance, const PilotTraits& t) {
    if (distance > t.firingDistance * 1.5f)
        return t.chaseThrottle;
    if (distance > t.firingDistance)
        return (t.chaseThrottle + kCloseThrottle) / 2;
    return kCloseThrottle;
}

void chase(const PilotView& v, PilotMemory& m, const PilotTraits& t, RivalRandom& random,
           PilotOrders& o) {
    takeInVelocity(v, m, t);
    driftAim(v, m, t, random);
    const float distance = length(v.targetPosition - v.position);
    if (distance < kPassDistance && m.extendLeft <= 0)
        m.extendLeft = kExtendSeconds; // too near: fly on past it and come round again
    if (m.extendLeft > 0) {
        m.extendLeft -= v.seconds;
        o.throttle = t.chaseThrottle;
        return; // straight on: the pass
    }
    o.throttle = chaseThrottle(distance, t);
    const PilotWeapon& steering = steeringGun(v, distance, o.throttle);
    const Vector3 lead = leadPoint(v, m.seenVelocity, shotSpeedAt(steering, o.throttle));
    const Vector3 aim =
        normalize(normalize(lead - v.position) + v.right * m.aimRight + v.up * m.aimUp);
    steerToward(v, t, aim, o);

    if (m.fireWait > 0 || v.rockBetween || angleBetween(aim, v.forward) > t.fireCone)
        return;
    const PilotWeapon* gun = gunForRange(v, length(lead - v.position), o.throttle);
    if (!gun)
        return;
    o.firePrimary = gun == &v.primary;
    o.fireSecondary = gun == &v.secondary;
    m.fireWait = t.fireInterval;
}

// Away from point: the part of the way to it across the nose, reversed; dead ahead, up.
Vector3 awayFrom(const PilotView& v, const Vector3& point) {
    const Vector3 to = point - v.position;
    Vector3 across = to - v.forward * dot(to, v.forward);
    if (length(across) < kTolerance)
        across = -v.up;
    return normalize(v.forward * 0.2f - normalize(across));
}

// A direction off the threat's line, to one side at random: a break turns hard across it.
Vector3 breakDirection(const PilotView& v, RivalRandom& random) {
    const float side = random.unit() < 0.5f ? -1.0f : 1.0f;
    const float rise = random.range(-0.5f, 0.5f);
    return normalize(v.right * side + v.up * rise);
}

Vector3 jinkDirection(const PilotView& v, RivalRandom& random) {
    return normalize(v.forward + v.right * random.range(-1, 1) + v.up * random.range(-1, 1));
}

void startEvasion(const PilotView& v, PilotMemory& m, const PilotTraits& t, RivalRandom& random) {
    m.evasion = random.unit() < t.breakChance ? Evasion::Break : Evasion::Jink;
    m.evadeLeft = t.evadeSeconds * random.range(0.8f, 1.2f);
    m.evadeDirection =
        m.evasion == Evasion::Break ? breakDirection(v, random) : jinkDirection(v, random);
    m.jinkLeft = kJinkSeconds;
}

// A seen hit or tail threat turns into an evasion once the reaction time is up.
void watchThreats(const PilotView& v, PilotMemory& m, const PilotTraits& t, RivalRandom& random) {
    m.evadeRest = std::max(0.0f, m.evadeRest - v.seconds);
    if (v.tailThreat && m.reactLeft < 0 && m.evadeLeft <= 0 && m.evadeRest <= 0) {
        m.reactLeft = t.reactionSeconds;
        m.threatFrom = v.threatPosition;
    }
    if (m.reactLeft >= 0) {
        m.reactLeft -= v.seconds;
        if (m.reactLeft < 0 && m.evadeLeft <= 0)
            startEvasion(v, m, t, random);
    }
}

void evade(const PilotView& v, PilotMemory& m, const PilotTraits& t, RivalRandom& random,
           PilotOrders& o) {
    m.evadeLeft -= v.seconds;
    if (m.evadeLeft <= 0) {
        m.evasion = Evasion::None;
        m.evadeRest = kPilotEvadeRest;
    }
    if (m.evasion == Evasion::Jink) {
        m.jinkLeft -= v.seconds;
        if (m.jinkLeft <= 0) {
            m.jinkLeft = kJinkSeconds;
            m.evadeDirection = jinkDirection(v, random);
        }
    }
    o.throttle = t.chaseThrottle + 1;
    steerToward(v, t, m.evadeDirection, o);
}

bool shouldRetreat(const PilotView& v, PilotMemory& m, const PilotTraits& t) {
    if (v.shield < t.retreatShield)
        m.retreating = true;
    else if (v.shield >= t.recoverShield)
        m.retreating = false;
    return m.retreating;
}

void retreat(const PilotView& v, const PilotTraits& t, PilotOrders& o) {
    if (!v.hasTarget && !v.tailThreat) { // nothing to get away from: recover near home
        o.throttle = kCruiseThrottle;
        if (length(v.home - v.position) > kPilotHomeRadius)
            steerToward(v, t, normalize(v.home - v.position), o);
        return;
    }
    o.throttle = kRetreatThrottle;
    Vector3 away = v.position - (v.tailThreat ? v.threatPosition : v.targetPosition);
    if (length(away) < kTolerance)
        away = v.forward;
    steerToward(v, t, normalize(away), o);
}

} // namespace

float pilotReach(const PilotWeapon& weapon, float throttle, float seconds) {
    if (!weapon.armed)
        return 0;
    const float life = std::min(kPilotShotSeconds, seconds * float(kPilotShotSteps));
    return shotSpeedAt(weapon, throttle) * life;
}

void pilotBounced(PilotMemory& memory, const Vector3& point) {
    memory.breakOffLeft = kPilotBreakOffSeconds;
    memory.breakOffFrom = point;
}

void pilotHit(PilotMemory& memory, const PilotTraits& traits, const Vector3& point) {
    if (memory.reactLeft >= 0 || memory.evadeLeft > 0)
        return; // already on it
    memory.reactLeft = traits.reactionSeconds;
    memory.threatFrom = point;
}

PilotOrders decidePilot(const PilotView& v, PilotMemory& m, const PilotTraits& t,
                        RivalRandom& random) {
    m.fireWait = std::max(0.0f, m.fireWait - v.seconds);
    watchThreats(v, m, t, random);
    PilotOrders o;
    if (m.breakOffLeft > 0) {
        m.breakOffLeft -= v.seconds;
        o.throttle = kAvoidThrottle;
        steerToward(v, t, normalize(v.position - m.breakOffFrom), o);
    } else if (v.rockAhead) {
        o.throttle = kAvoidThrottle;
        steerToward(v, t, awayFrom(v, v.rockCentre), o);
    } else if (m.evadeLeft > 0) {
        evade(v, m, t, random, o);
    } else if (shouldRetreat(v, m, t)) {
        retreat(v, t, o);
    } else if (v.hasTarget) {
        chase(v, m, t, random, o);
    } else {
        o.throttle = kCruiseThrottle;
        if (length(v.home - v.position) > kPilotHomeRadius)
            steerToward(v, t, normalize(v.home - v.position), o);
    }
    return o;
}
