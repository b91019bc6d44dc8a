// SPDX-License-Identifier: MIT
// matchLine.h -- a server's match in the words players read, the same in the menu's server line
// and in the Join screen's list
#pragma once

#include <cstdint>
#include <string>

// "Free for all, 10 kills", "Teams, 5 minutes", "Teams, 90 seconds": mode 1 is teams, any other
// every craft for itself; the kill limit when it is set, else the time limit (whole minutes as
// minutes). At most 30 bytes of printable ASCII (a valid match line of discovery).
std::string matchInWords(uint8_t mode, uint16_t killLimit, uint16_t timeLimitSeconds);
