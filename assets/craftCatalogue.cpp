// SPDX-License-Identifier: MIT
// craftCatalogue.cpp -- reading the ship catalogue into gCraftModels
#include "assets/craftCatalogue.h"

#include "assets/Spacecraft.h"
#include "assets/textureCache.h"
#include "platform/messageBox.h"
#include "platform/regularFile.h"
#include "scene/worldGlobals.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

bool allFinite(const CraftLine& line) {
    const float numbers[] = {line.yaw,      line.mountA.x, line.mountA.y, line.mountA.z,
                             line.mountB.x, line.mountB.y, line.mountB.z};
    for (float number : numbers)
        if (!std::isfinite(number))
            return false;
    return true;
}

// The first piece without a UTF-8 byte-order mark (editors put one there; it would become part of
// the model path).
const char* withoutByteOrderMark(const char* piece) {
    return std::strncmp(piece, "\xEF\xBB\xBF", 3) == 0 ? piece + 3 : piece;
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
                       &out.mountB.z) == 8 &&
           allFinite(out);
}

CatalogueEnd readCraftLines(std::FILE* file,
                            const std::function<void(const CraftLine&, int lineNumber)>& ship,
                            const std::function<void(int lineNumber)>& skipped) {
    char buffer[kCatalogueLineBytes];
    int ships = 0;
    int skips = 0;
    int lineNumber = 1;
    bool first = true;
    bool skipping = false; // inside a line whose first piece was skipped
    while (std::fgets(buffer, sizeof buffer, file)) {
        if (ships >= kMaxCraftTypes)
            return CatalogueEnd::ShipsFull;
        CraftLine line;
        if (skipping) {
            // The rest of a line skipped whole: a model path longer than the buffer would
            // otherwise leave its tail to be read as a ship of its own. It still counts toward
            // the bound: a file of one endless line is read no further.
            if (++skips >= kMaxSkippedCatalogueLines)
                return CatalogueEnd::TooManyBadLines;
        } else if (parseCraftLine(first ? withoutByteOrderMark(buffer) : buffer, line)) {
            ship(line, lineNumber);
            ++ships;
        } else {
            skipped(lineNumber);
            if (++skips >= kMaxSkippedCatalogueLines)
                return CatalogueEnd::TooManyBadLines;
            skipping = true;
        }
        first = false;
        if (endsLine(buffer)) {
            ++lineNumber;
            skipping = false;
        }
    }
    return CatalogueEnd::FileEnd;
}

void SkippedLineReport::skipped(int lineNumber) {
    if (inARow_++ < kMaxSkipLinesInARow)
        reportSkippedLine(path_, lineNumber);
    else
        ++dropped_;
}

void SkippedLineReport::shipRead() {
    sayDropped();
    inARow_ = 0;
}

void SkippedLineReport::sayDropped() {
    if (dropped_ > 0)
        std::fprintf(stderr, "%s: %d more lines that are not ship lines, not listed\n", path_,
                     dropped_);
    dropped_ = 0;
}

void SkippedLineReport::finish(CatalogueEnd end) {
    sayDropped();
    inARow_ = 0;
    if (end == CatalogueEnd::TooManyBadLines)
        std::fprintf(stderr, "%s: reading stopped after %d lines that are not ship lines\n", path_,
                     kMaxSkippedCatalogueLines);
}

namespace {

// The open catalogue, or the end of the process with the reason.
std::FILE* openCatalogue(const char* path) {
    const CheckedFile checked = openRegularFile(path);
    if (checked.file)
        return checked.file;
    const std::string text = checked.problem == FileProblem::Missing
                                 ? std::string("Unable to find the file: ") + path
                                 : std::string("Unable to read the file: ") + path + " (" +
                                       fileProblemText(checked) + ")";
    fatalError(text.c_str(), -1);
}

} // namespace

void loadCraftCatalogue(const char* path) {
    std::FILE* file = openCatalogue(path);
    gCraftCount = 0;
    const int32_t hullTexture = static_cast<int32_t>(getTexture(kHullTexturePath));
    SkippedLineReport report(path);
    const CatalogueEnd end = readCraftLines(
        file,
        [hullTexture, &report](const CraftLine& line, int) {
            report.shipRead();
            gCraftModels[gCraftCount++] =
                new Spacecraft(line.modelPath, line.yaw, 1, hullTexture, line.mountA, line.mountB);
        },
        [&report](int lineNumber) { report.skipped(lineNumber); });
    report.finish(end);
    std::fclose(file);
}
