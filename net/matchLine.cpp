// SPDX-License-Identifier: MIT
// matchLine.cpp -- the match's mode and limit in words
#include "net/matchLine.h"

std::string matchInWords(uint8_t mode, uint16_t killLimit, uint16_t timeLimitSeconds) {
    std::string line = mode == 1 ? "Teams, " : "Free for all, ";
    if (killLimit > 0)
        line += std::to_string(killLimit) + " kills";
    else if (timeLimitSeconds % 60 == 0)
        line += std::to_string(timeLimitSeconds / 60) + " minutes";
    else
        line += std::to_string(timeLimitSeconds) + " seconds";
    return line;
}
