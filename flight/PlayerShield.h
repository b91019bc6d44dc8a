// SPDX-License-Identifier: MIT
// PlayerShield.h -- a craft's collision sphere that also lights up for a second when it is hit
#pragma once

#include "scene/BoundingSphere.h"
#include "scene/Vector3.h"

#include <memory>
#include <string>

class Shader;

// Hands a shield's shader back to the drawing side that made it.
struct ShaderRelease {
    void operator()(Shader* shader) const;
};

class PlayerShield final : public BoundingSphere {
  public:
    // Owned; made by the painter from the shader source given to the constructor; null without a
    // painter (nothing is drawn then).
    std::unique_ptr<Shader, ShaderRelease> shader;
    Vector3 hitVec;    // last impact point minus the owner's position then (world axes, not unit)
    float hitTime = 0; // the owner's clock (seconds) at the last impact; 0: never hit

    // centre: the owner's position (borrowed); radius in world units; shaderPath: the program
    // source ("shield.cg" for crafts). A shader that fails only makes the effect invisible.
    PlayerShield(const Vector3* centre_, float radius_, const std::string& shaderPath);
    ~PlayerShield() override; // destroys the shader

    PlayerShield(const PlayerShield&) = delete;
    PlayerShield& operator=(const PlayerShield&) = delete;

    void draw() override; // the effect at clock 0: the craft draws it with its clock instead

    // Draws the impact effect for the owner's clock now (seconds): from hitTime to one second
    // after it, a 100 x 100 sphere through the shader with the phase rising from 1 to 9. Nothing
    // when never hit, after that second, or with an invalid shader. Meant for the translucent
    // pass (depth writes off, alpha blending on). Drawing side only: defined in
    // view/craftDrawing.cpp; the core asks the painter (drawShieldEffect).
    void drawEffect(float now);
    // Compiles the shader now if it waits for its first use (view/craftDrawing.cpp); drawEffect
    // calls it at the first lit frame, the menu's idle passes before that.
    void prepareEffect();
};
