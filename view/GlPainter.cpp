// SPDX-License-Identifier: MIT
// GlPainter.cpp -- the painter's installation
#include "view/GlPainter.h"

// Referenced by the view library's link options (--undefined), so that every program linking the
// game's drawing carries this file and its painter, whoever calls what.
extern "C" const bool skarvionGlPainterInstalled;

namespace {
GlPainter painter; // has no state: its construction order against other files does not matter
} // namespace

extern "C" const bool skarvionGlPainterInstalled = (gPainter = &painter, true);
