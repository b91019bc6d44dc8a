// SPDX-License-Identifier: MIT
// Geometry.cpp -- display-list recording and replay
#include "scene/Geometry.h"

Geometry::~Geometry() {
    if (displayList != 0)
        glDeleteLists(displayList, 1);
}

void Geometry::draw() {
    glCallList(displayList);
}

void Geometry::compile() {
    displayList = glGenLists(1);
    glNewList(displayList, GL_COMPILE);
    render();
    glEndList();
}
