// SPDX-License-Identifier: MIT
// gl.h -- OpenGL, GLU and GLUT for the game. GL entry points past 1.1 come through libepoxy,
// whose header must come before freeglut's (the other order does not compile).
#pragma once

#include <epoxy/gl.h> // GL 1.1 to 4.x, resolved at run time

#include <GL/freeglut.h> // window, callbacks, glutSolidSphere
#include <GL/glu.h>      // gluPerspective
