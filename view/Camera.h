// SPDX-License-Identifier: MIT
// Camera.h -- the chase camera: the eye at a fixed offset from the craft, looking along its nose
#pragma once

#include "scene/Vector3.h"

class Player;

class Camera {
  public:
    Vector3 offset{-1, 0.5f, 0}; // eye relative to the target's position, world axes; starts
                                 // behind and above a craft facing +x, turned with the craft
    Player* target;              // the craft followed; not owned, never null
    Vector3 eye;                 // eye in world coordinates, written by apply for this frame

    explicit Camera(Player* target_);

    // Multiplies the view onto the current GL matrix (the model-view identity at the start of a
    // frame): the rotation that looks along the target's forward with its up, then the move of
    // the eye to the origin. Sets eye first.
    void apply();
};
