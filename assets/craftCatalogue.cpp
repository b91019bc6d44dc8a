// SPDX-License-Identifier: MIT
// craftCatalogue.cpp -- reading the ship catalogue into gCraftModels
#include "assets/craftCatalogue.h"

#include "assets/Spacecraft.h"
#include "assets/textureCache.h"
#include "shell/globals.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The scan width must leave room for the NUL in CraftLine::modelPath.
#define CRAFT_PATH_WIDTH "511"
static_assert(sizeof(CraftLine::modelPath) == 511 + 1, "the %s width must fit modelPath");
constexpr const char* kCraftLineFormat = "%" CRAFT_PATH_WIDTH "s %f %f %f %f %f %f %f";
#undef CRAFT_PATH_WIDTH

constexpr const char* kWhiteSpace = " \t\n\v\f\r"; // what %s stops at

// The first word of line is longer than modelPath can hold: the width would cut it, and the rest
// of the word would be read as the numbers.
bool firstWordTooLong(const char* line) {
    const char* word = line + std::strspn(line, kWhiteSpace);
    return std::strcspn(word, kWhiteSpace) >= sizeof(CraftLine::modelPath);
}

// A line with no newline at its end was cut by the buffer (or is the file's last line): the next
// piece belongs to the same line of the file.
bool endsLine(const char* piece) {
    const size_t length = std::strlen(piece);
    return length > 0 && piece[length - 1] == '\n';
}

} // namespace

void reportSkippedLine(const char* path, int lineNumber) {
    std::fprintf(stderr, "%s:%d: not a ship line (a model path and seven numbers), skipped\n", path,
                 lineNumber);
}

bool parseCraftLine(const char* line, CraftLine& out) {
    if (firstWordTooLong(line))
        return false;
    return std::sscanf(line, kCraftLineFormat, out.modelPath, &out.yaw, &out.mountA.x,
                       &out.mountA.y, &out.mountA.z, &out.mountB.x, &out.mountB.y,
                       &out.mountB.z) == 8;
}

bool readCraftLines(std::FILE* file,
                    const std::function<void(const CraftLine&, int lineNumber)>& ship,
                    const std::function<void(int lineNumber)>& skipped) {
    char buffer[kCatalogueLineBytes];
    int ships = 0;
    int lineNumber = 1;
    while (std::fgets(buffer, sizeof buffer, file)) {
        if (ships >= kMaxCraftTypes)
            return true;
        CraftLine line;
        if (parseCraftLine(buffer, line)) {
            ship(line, lineNumber);
            ++ships;
        } else {
            skipped(lineNumber);
        }
        if (endsLine(buffer))
            ++lineNumber;
    }
    return false;
}

void loadCraftCatalogue(const char* path) {
    std::FILE* file = std::fopen(path, "r");
    if (!file) {
        std::fprintf(stderr, "Unable to find the file: %s\n", path);
        std::exit(-1);
    }
    gCraftCount = 0;
    const int32_t hullTexture = static_cast<int32_t>(getTexture(kHullTexturePath));
    readCraftLines(
        file,
        [hullTexture](const CraftLine& line, int) {
            gCraftModels[gCraftCount++] =
                new Spacecraft(line.modelPath, line.yaw, 1, hullTexture, line.mountA, line.mountB);
        },
        [path](int lineNumber) { reportSkippedLine(path, lineNumber); });
    std::fclose(file);
}
