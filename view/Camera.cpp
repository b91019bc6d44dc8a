// SPDX-License-Identifier: MIT
// Camera.cpp -- the view transform rebuilt from the followed craft every frame, with no lag
#include "view/Camera.h"

#include "flight/Player.h"
#include "platform/gl.h"

Camera::Camera(Player* target_) : target(target_) {}

void Camera::apply() {
    const Vector3& f = target->forward;
    eye = target->position + offset;
    const Vector3 s = cross(f, target->up);
    const Vector3 t = cross(s, f); // the up direction made perpendicular to the view
    const GLfloat view[16] = {s.x, t.x, -f.x, 0, s.y, t.y, -f.y, 0, s.z, t.z, -f.z, 0, 0, 0, 0, 1};
    glMultMatrixf(view);
    glTranslated(-eye.x, -eye.y, -eye.z);
}
