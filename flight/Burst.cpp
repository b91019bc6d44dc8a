// SPDX-License-Identifier: MIT
// Burst.cpp -- the burst's sprites, their growth and their fade
#include "flight/Burst.h"

#include <cmath>

namespace {
const Vector3 kDirections[Burst::kSprites] = {
    {1, 0, 0},  {-1, 0, 0}, {0, 1, 0},   {0, -1, 0}, {0, 0, 1},   {0, 0, -1},  {1, 1, 1},
    {1, 1, -1}, {1, -1, 1}, {1, -1, -1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1},
};
} // namespace

Burst::Burst(const Vector3& position_, GLuint texture_)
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
    if (!visible || done())
        return;
    GLfloat view[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    // The view's rows are the eye's right and up in world axes: squares built on them face it.
    const Vector3 right = Vector3(view[0], view[4], view[8]) * halfSize();
    const Vector3 up = Vector3(view[1], view[5], view[9]) * halfSize();
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(1, 1, 1, opacity());
    glBegin(GL_QUADS);
    for (const Vector3& direction : kDirections) {
        const Vector3 c = position + normalize(direction) * spread();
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
