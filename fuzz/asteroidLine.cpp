// SPDX-License-Identifier: MIT
// asteroidLine.cpp -- fuzz target: any text as one line of the asteroid file, and as the whole file
#include "fuzz/fuzzCheck.h"
#include "match/asteroidField.h"

#include <cstring>
#include <string>

namespace {

bool samePlacement(const AsteroidPlacement& a, const AsteroidPlacement& b) {
    return std::memcmp(&a, &b, sizeof a) == 0; // bytes, so NaN fields compare too
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    AsteroidPlacement placement;
    parseAsteroidLine(text.c_str(), placement);

    const std::vector<AsteroidPlacement> field = parseAsteroidField(text);
    FUZZ_CHECK(field.size() == size_t(kAsteroidCount));
    // A text of one line places the first asteroid as parseAsteroidLine places it (the line
    // buffer sees at most 511 characters).
    if (text.size() < 512 && text.find('\n') == std::string::npos &&
        text.find('\0') == std::string::npos && !text.empty())
        FUZZ_CHECK(samePlacement(field[0], placement));
    return 0;
}
