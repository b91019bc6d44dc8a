// SPDX-License-Identifier: MIT
// Burst.cpp -- the burst's growth and fade; its sprites are the painter's
#include "flight/Burst.h"

#include "scene/Painter.h"

Burst::Burst(const Vector3& position_, uint32_t texture_)
    : Object3d(nullptr, position_), texture(texture_) {}

void Burst::update(float seconds) {
    age += seconds;
}

float Burst::opacity() const {
    const float k = 1 - age / kSeconds;
    return k < 0 ? 0 : (k > 1 ? 1 : k);
}

float Burst::spread() const {
    return age * kSpreadSpeed;
}

float Burst::halfSize() const {
    return kStartHalfSize + (kEndHalfSize - kStartHalfSize) * (1 - opacity());
}

void Burst::drawTransparent() {
    if (visible && !done() && gPainter)
        gPainter->drawBurst(*this);
}
