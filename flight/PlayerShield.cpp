// SPDX-License-Identifier: MIT
// PlayerShield.cpp -- the shield's impact effect
#include "flight/PlayerShield.h"

#include "flight/Shader.h"
#include "platform/gl.h"

namespace {
// The program's inputs, by leaf index (the contract with "shield.cg").
constexpr int kHitIndex = 4;    // (hitVec, 1)
constexpr int kColourIndex = 5; // the shield's colour and opacity
constexpr int kPhaseIndex = 6;  // 1 at impact, 9 one second later

constexpr float kPhasePerSecond = 8;
constexpr float kPhaseAtImpact = 1;
constexpr float kLastPhase = 9;                  // still drawn; anything later is not
constexpr float kColour[4] = {0, 0.5f, 1, 0.5f}; // light blue at half opacity
constexpr int kSlices = 100, kStacks = 100;
} // namespace

PlayerShield::PlayerShield(const Vector3* centre_, float radius_, const std::string& shaderPath)
    : BoundingSphere(radius_), shader(std::make_unique<Shader>(shaderPath)) {
    centre = centre_;
    show = false;
}

PlayerShield::~PlayerShield() {
    if (sphereList)
        glDeleteLists(sphereList, 1);
}

void PlayerShield::draw() {
    drawEffect(0);
}

void PlayerShield::drawEffect(float now) {
    if (!shader->valid)
        return;
    const float phase = (now - hitTime) * kPhasePerSecond + kPhaseAtImpact;
    if (nearlyEqual(hitTime, 0))
        return; // never hit
    if (phase > kLastPhase)
        return; // more than a second ago

    // Set before binding: the runtime keeps them and hands them over when the program is bound.
    shader->setParameter4f(kHitIndex, hitVec, 1);
    shader->setParameter4f(kColourIndex, kColour[0], kColour[1], kColour[2], kColour[3]);
    shader->setParameter1f(kPhaseIndex, phase);

    if (!sphereList) {
        // glutSolidSphere works out its 10 000 vertices anew on every call: in a fight, with
        // several shields lit, that cost more than drawing them. Recorded once, replayed.
        sphereList = glGenLists(1);
        glNewList(sphereList, GL_COMPILE);
        glutSolidSphere(radius, kSlices, kStacks);
        glEndList();
    }
    glPushMatrix();
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glTranslatef(centre->x, centre->y, centre->z);
    shader->bind(); // after the translation, so the state matrices include it
    glCallList(sphereList);
    shader->unbind();
    glPopAttrib();
    glPopMatrix();
}
