// SPDX-License-Identifier: MIT
// virtualController.h -- a controller driven by a script, for testing the game end to end without
// hardware: SDL's virtual controller, fed the lines of a FIFO named by SKARVION_VIRTUAL_CONTROLLER
#pragma once

#include <string>

constexpr const char* kVirtualControllerVariable = "SKARVION_VIRTUAL_CONTROLLER";

// Opens the FIFO (or file) SKARVION_VIRTUAL_CONTROLLER names, without waiting for a writer;
// nothing when unset. A path that cannot be opened is reported once on stderr. Call after
// openControllers.
void openVirtualControllerScript();

// Runs the script's lines that have arrived since the last call, without blocking: "attach",
// "detach", "press BUTTON", "release BUTTON" (the settings' names: PadA, PadStart,
// PadRightTrigger...), "axis LeftX|LeftY|RightX|RightY VALUE" (-1 to 1). A line it does not
// understand is reported on stderr and skipped. A press or a release ends the pass's lines (the
// rest wait for the next), so the controllers' reading sees each. The idle handler calls it
// before the controllers are read.
void runVirtualControllerScript();

// One line of the script, run now (the tests give lines directly). False when not understood.
bool runVirtualControllerLine(const std::string& line);
