// SPDX-License-Identifier: MIT
// PlayerShield.cpp -- the shield's impact record; the effect is the painter's
#include "flight/PlayerShield.h"

#include "scene/Painter.h"

PlayerShield::PlayerShield(const Vector3* centre_, float radius_, const std::string& shaderPath)
    : BoundingSphere(radius_), shader(gPainter ? gPainter->createShader(shaderPath) : nullptr) {
    centre = centre_;
    show = false;
}

PlayerShield::~PlayerShield() = default;

void PlayerShield::draw() {
    if (gPainter)
        gPainter->drawShieldEffect(*this, 0);
}

void ShaderRelease::operator()(Shader* shader) const {
    if (gPainter)
        gPainter->releaseShader(shader);
}
