// SPDX-License-Identifier: MIT
// Painter.cpp -- the drawing side in use
#include "scene/Painter.h"

Painter* gPainter = nullptr; // constant-initialised: set before main by the view's installer
