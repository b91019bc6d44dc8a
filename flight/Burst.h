// SPDX-License-Identifier: MIT
// Burst.h -- the burst of a destroyed craft: shot sprites flying apart from where it died,
// growing and fading for about a second. An object of the world without a volume: nothing
// collides with it and no shot hits it.
#pragma once

#include "scene/Object3d.h"

#include <cstdint>

class Burst final : public Object3d {
  public:
    static constexpr int kSprites = 14;      // one along each axis and each cube diagonal
    static constexpr float kSeconds = 1;     // its life
    static constexpr float kSpreadSpeed = 3; // world units per second the sprites fly apart
    static constexpr float kStartHalfSize = 0.2f;
    static constexpr float kEndHalfSize = 0.8f;

    uint32_t texture; // GL texture name of a shot sprite; not owned
    float age = 0;    // seconds since the craft died

    Burst(const Vector3& position_, uint32_t texture_);

    void update(float seconds) override; // ages it
    bool done() const { return age >= kSeconds; }
    float opacity() const;  // 1 at the start, 0 at the end of its life
    float spread() const;   // world units from the centre to each sprite now
    float halfSize() const; // of each sprite now

    // The sprites facing the eye of the current model-view matrix, blended additively by their
    // opacity, by the painter. Meant for the translucent pass; restores what it changes.
    void drawTransparent() override;
};
