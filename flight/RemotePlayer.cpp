// SPDX-License-Identifier: MIT
// RemotePlayer.cpp -- a remote player's controls on the flight model of every craft
#include "flight/RemotePlayer.h"

#include "scene/worldGlobals.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Feeds one step of received controls into the Player flight model: turns, rolls, throttle and
// triggers first, then the base step, then the sideways shift, which uses the orientation and
// throttle the earlier stages left.
constexpr float kMaxThrottle = 10;
constexpr float kDeadZone = 0.001f; // the local craft's mouse look turns nothing at or under it
} // namespace

RemotePlayer::RemotePlayer(Geometry* geometry_, const Vector3& position_, const Vector3& facing)
    : Player(geometry_, position_, facing) {}

void RemotePlayer::update(float seconds) {
    if (alive) {
        if (std::fabs(controls.turnHorizontal) > kDeadZone)
            yaw(controls.turnHorizontal);
        if (std::fabs(controls.turnVertical) > kDeadZone)
            pitch(controls.turnVertical);
        // One roll step per press: -2 rolls twice by -gRollStep.
        for (int n = 0; n < std::abs(controls.rollPresses); ++n)
            roll(controls.rollPresses > 0 ? gRollStep : -gRollStep);
        throttle = std::max(-kMaxThrottle, std::min(kMaxThrottle, controls.throttle));
        if (controls.firePrimary)
            firePrimary();
        if (controls.fireSecondary)
            fireSecondary();
    }
    // Cleared even when dead, so stale presses cannot act if alive is set again; the throttle
    // stays until replaced.
    controls.turnHorizontal = controls.turnVertical = 0;
    controls.rollPresses = 0;
    controls.firePrimary = controls.fireSecondary = false;
    const int strafe = std::exchange(controls.strafe, 0);
    Player::update(seconds);
    if (!alive || strafe == 0)
        return;
    // Strafe 1 at throttle -5 for 0.1 s shifts the craft 0.5 units left.
    position += (strafe > 0 ? right : -right) * throttle * seconds;
}

void RemotePlayer::onHit(Projectile* shot, const Vector3& point) {
    Player::onHit(shot, point);
    // A shield of exactly 0 survives.
    if (shield < 0)
        die();
}
