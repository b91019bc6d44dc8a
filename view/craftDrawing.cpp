// SPDX-License-Identifier: MIT
// craftDrawing.cpp -- the crafts in GL: the cockpit, the crosshair, the shield's impact effect
// through its shader, and the burst of a destroyed craft
#include "view/GlPainter.h"

#include "flight/Burst.h"
#include "flight/LocalPlayer.h"
#include "flight/PlayerShield.h"
#include "platform/gl.h"
#include "scene/Geometry.h"
#include "view/Shader.h"
#include "view/shaderReports.h"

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

const Vector3 kDirections[Burst::kSprites] = {
    {1, 0, 0},  {-1, 0, 0}, {0, 1, 0},   {0, -1, 0}, {0, 0, 1},   {0, 0, -1},  {1, 1, 1},
    {1, 1, -1}, {1, -1, 1}, {1, -1, -1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1},
};
} // namespace

void GlPainter::drawCockpit(LocalPlayer& craft) {
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0, -0.4f, -0.8f);
    glRotatef(90, 0, 1, 0);
    glColor3f(craft.colour.r, craft.colour.g, craft.colour.b);
    if (craft.geometry)
        craft.geometry->draw();
    glPopMatrix();
}

void LocalPlayer::drawCrosshair() const {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    const Vector3 c = position + forward * kAimDistance;
    const float a = kCrosshairArm;
    glBegin(GL_LINES);
    glColor4f(1, 1, 0, 1);
    glVertex3f(c.x + a, c.y, c.z);
    glVertex3f(c.x - a, c.y, c.z);
    glVertex3f(c.x, c.y + a, c.z);
    glVertex3f(c.x, c.y - a, c.z);
    glVertex3f(c.x, c.y, c.z + a);
    glVertex3f(c.x, c.y, c.z - a);
    glEnd();
}

namespace {
// The shield's program, named once when it lacks what the effect sets; it still draws what it can.
void checkShieldContract(const Shader& shader) {
    if (!shader.valid)
        return;
    const std::string problems = shieldContractProblems(shader, shader.path());
    if (!problems.empty())
        reportShaderProblem(problems);
}
} // namespace

Shader* GlPainter::createShader(const std::string& path) {
    Shader* shader = new Shader(path, gShaderCompile);
    if (!shader->waiting())
        checkShieldContract(*shader);
    return shader;
}

void GlPainter::releaseShader(Shader* shader) {
    delete shader;
}

void GlPainter::drawShieldEffect(PlayerShield& shield, float now) {
    shield.drawEffect(now);
}

void PlayerShield::prepareEffect() {
    if (shader && shader->waiting()) {
        shader->ready();
        checkShieldContract(*shader);
    }
}

void PlayerShield::drawEffect(float now) {
    if (!shader)
        return;
    const float phase = (now - hitTime) * kPhasePerSecond + kPhaseAtImpact;
    if (nearlyEqual(hitTime, 0))
        return; // never hit
    if (phase > kLastPhase)
        return;      // more than a second ago
    prepareEffect(); // its first lit second: a program that waited is compiled now
    if (!shader->valid)
        return;

    // Set before binding: the runtime keeps them and hands them over when the program is bound.
    shader->setParameter4f(kHitIndex, hitVec, 1);
    shader->setParameter4f(kColourIndex, kColour[0], kColour[1], kColour[2], kColour[3]);
    shader->setParameter1f(kPhaseIndex, phase);

    glPushMatrix();
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glTranslatef(centre->x, centre->y, centre->z);
    shader->bind(); // after the translation, so the state matrices include it
    glutSolidSphere(radius, kSlices, kStacks);
    shader->unbind();
    glPopAttrib();
    glPopMatrix();
}

void GlPainter::drawBurst(Burst& burst) {
    GLfloat view[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    // The view's rows are the eye's right and up in world axes: squares built on them face it.
    const Vector3 right = Vector3(view[0], view[4], view[8]) * burst.halfSize();
    const Vector3 up = Vector3(view[1], view[5], view[9]) * burst.halfSize();
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, burst.texture);
    glColor4f(1, 1, 1, burst.opacity());
    glBegin(GL_QUADS);
    for (const Vector3& direction : kDirections) {
        const Vector3 c = burst.position + normalize(direction) * burst.spread();
        const Vector3 corners[4] = {c - right - up, c + right - up, c + right + up, c - right + up};
        const float s[4] = {0, 1, 1, 0}, t[4] = {1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            glTexCoord2f(s[i], t[i]);
            glVertex3f(corners[i].x, corners[i].y, corners[i].z);
        }
    }
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
}
