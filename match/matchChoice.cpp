// SPDX-License-Identifier: MIT
// matchChoice.cpp -- the limits a match may have and the choices made for the next one
#include "match/matchChoice.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {
// Maps a menu row to a limit and its label: the first three rows are fixed kill counts, the last a
// time limit read from the environment on every call. The label takes its seconds from matchLimit,
// so the two agree.
constexpr float kDefaultTimeLimit = 300; // seconds: "5 minutes"
constexpr long kShortestTimeLimit = 10, kLongestTimeLimit = 3600;

float timeLimitSeconds() {
    const char* text = std::getenv(kTimeLimitVariable);
    if (!text || !*text)
        return kDefaultTimeLimit;
    char* end = nullptr;
    errno = 0;
    const long seconds = std::strtol(text, &end, 10);
    // strtol reports overflow only through errno, hence the reset before it. The end test refuses
    // "90s", while "90" passes.
    if (errno != 0 || *end != '\0' || seconds < kShortestTimeLimit || seconds > kLongestTimeLimit)
        return kDefaultTimeLimit;
    return float(seconds);
}
} // namespace

const char* matchLimitLabel(int index) {
    static const char* const kKillLabels[kMatchLimitCount - 1] = {"5 kills", "10 kills",
                                                                  "20 kills"};
    if (index >= 0 && index < kMatchLimitCount - 1)
        return kKillLabels[index];
    // One shared buffer: the next call for the time row overwrites the text returned earlier.
    static char timeLabel[32];
    const int seconds = int(matchLimit(kMatchLimitCount - 1).seconds);
    // 120 gives "2 minutes", 60 "1 minute" and 90 "90 seconds".
    if (seconds % 60 == 0)
        std::snprintf(timeLabel, sizeof timeLabel, "%d minute%s", seconds / 60,
                      seconds == 60 ? "" : "s");
    else
        std::snprintf(timeLabel, sizeof timeLabel, "%d seconds", seconds);
    return timeLabel;
}

MatchLimit matchLimit(int index) {
    static const int kKills[kMatchLimitCount - 1] = {5, 10, 20};
    if (index < 0 || index >= kMatchLimitCount)
        index = kDefaultMatchLimit;
    if (index < kMatchLimitCount - 1)
        return {kKills[index], 0};
    return {0, timeLimitSeconds()};
}

MatchMode gSelectedMode = MatchMode::FreeForAll;
int gSelectedLimit = kDefaultMatchLimit;
