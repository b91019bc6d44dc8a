// SPDX-License-Identifier: MIT
// displayName.h -- the X display the game uses, by name; no connection to it
#pragma once

#include <string>

// GLUT's -display option as the process was started with it, read once from its command line
// (the size of the display is read during static initialisation, before main hands the arguments
// to GLUT); "" without one.
const std::string& displayOption();

// The X display the game uses, as a display name: GLUT's -display option when the program was
// started with one, else $DISPLAY as it is now; "" when there is neither.
std::string gameDisplayName();
