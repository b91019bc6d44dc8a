// SPDX-License-Identifier: MIT
// playerName.h -- what a name from the network may be
#pragma once

#include <string>

// True for 1 to kMaxNameBytes bytes of printable ASCII (space to '~') that neither start nor end
// with a space. Such a name is safe to print, to log as JSON after escaping quotes and
// backslashes, and to show with the game's fonts; it is never used as a path or a format string.
bool isValidPlayerName(const std::string& name);
