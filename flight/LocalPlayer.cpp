// SPDX-License-Identifier: MIT
// LocalPlayer.cpp -- the controls; the cockpit view and the crosshair are the drawing side's
#include "flight/LocalPlayer.h"

#include "scene/Painter.h"
#include "scene/worldGlobals.h"
#include "view/Camera.h"

#include <cctype>
#include <cmath>

namespace {
constexpr float kMaxThrottle = 10;
constexpr float kDeadZone = 0.001f; // mouse-look inputs at or under this turn nothing
} // namespace

LocalPlayer::LocalPlayer(Geometry* geometry_, const Vector3& position_, const Vector3& facing)
    : Player(geometry_, position_, facing) {}

void LocalPlayer::update(float dt) {
    Player::update(dt);
    // The base step can end in a collision that kills the craft, so alive is tested after it, not
    // before.
    if (!alive)
        return;
    position += strafeDir * throttle * dt;
    // Cleared after use, so one key press moves the craft in one update only.
    strafeDir = Vector3();
}

void LocalPlayer::draw() {
    if (visible && alive && gPainter)
        gPainter->drawCockpit(*this);
}

void LocalPlayer::onHit(Projectile* shot, const Vector3& point) {
    Player::onHit(shot, point);
    // Dying inside this call matters: Projectile::hit compares alive before and after it to tell
    // the death. A shield of exactly 0 survives.
    if (shield < 0)
        die();
}

void LocalPlayer::onKey(unsigned char key) {
    if (!alive)
        return;
    switch (std::toupper(key)) {
    case 'W':
        throttleUp();
        break;
    case 'S':
        throttleDown();
        break;
    case 'A':
        strafe(-kStrafeAmount);
        break;
    case 'D':
        strafe(kStrafeAmount);
        break;
    case 'Q':
        rollWithCamera(-gRollStep);
        break;
    case 'E':
        rollWithCamera(gRollStep);
        break;
    default:
        break;
    }
}

void LocalPlayer::throttleUp() {
    throttle += 1;
    if (throttle >= kMaxThrottle)
        throttle = kMaxThrottle;
}

void LocalPlayer::throttleDown() {
    throttle -= 1;
    if (throttle <= -kMaxThrottle)
        throttle = -kMaxThrottle;
}

void LocalPlayer::strafe(float amount) {
    // Normalising drops the size: 20 gives right, -20 gives -right. A later press before the
    // update replaces this one.
    strafeDir = normalize(right * amount);
}

LocalPlayer::Turns LocalPlayer::takeTurns() {
    // Copied before the reset, so each turn is handed over once.
    const Turns taken = turns_;
    turns_ = Turns();
    return taken;
}

void LocalPlayer::rollWithCamera(float angle) {
    // Counts the sign, not the angle: two Q and one E leave -1.
    turns_.rollPresses += angle > 0 ? 1 : angle < 0 ? -1 : 0;
    if (camera)
        camera->offset.rotate(angle, forward);
    roll(angle);
}

void LocalPlayer::mouseLook(float h, float v) {
    if (!alive)
        return;
    if (std::fabs(h) > kDeadZone) {
        turns_.horizontal += h;
        yaw(h);
        if (camera)
            camera->offset.rotate(h, up);
    }
    // Tested apart from h. A yaw above has already turned right, so the pitch goes about the new
    // right axis.
    if (std::fabs(v) > kDeadZone) {
        turns_.vertical += v;
        pitch(v);
        if (camera)
            camera->offset.rotate(v, right);
    }
}
