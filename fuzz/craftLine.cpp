// SPDX-License-Identifier: MIT
// craftLine.cpp -- fuzz target: any text as one ship catalogue line, and as a whole catalogue
// walked the way the game walks it
#include "assets/craftCatalogue.h"
#include "fuzz/fuzzCheck.h"
#include "fuzz/memoryFile.h"
#include "shell/globals.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void checkShip(const CraftLine& line) {
    const size_t length = strnlen(line.modelPath, sizeof line.modelPath);
    FUZZ_CHECK(length > 0 && length < sizeof line.modelPath);
    FUZZ_CHECK(std::strpbrk(line.modelPath, " \t\n\v\f\r") == nullptr); // one word
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size); // cut at a NUL, as C text is
    CraftLine line;
    if (parseCraftLine(text.c_str(), line))
        checkShip(line);

    MemoryFile file(data, size);
    if (!file.ok())
        return 0;
    std::FILE* catalogue = std::fopen(file.path(), "r");
    if (!catalogue)
        return 0;
    int ships = 0, skips = 0, lastLine = 0;
    const auto lineInOrder = [&lastLine](int lineNumber) {
        FUZZ_CHECK(lineNumber >= lastLine && lineNumber >= 1);
        lastLine = lineNumber;
    };
    const CatalogueEnd end = readCraftLines(
        catalogue,
        [&](const CraftLine& ship, int lineNumber) {
            checkShip(ship);
            lineInOrder(lineNumber);
            ++ships;
        },
        [&](int lineNumber) {
            lineInOrder(lineNumber);
            ++skips;
        });
    std::fclose(catalogue);
    FUZZ_CHECK(ships <= kMaxCraftTypes);
    FUZZ_CHECK(end != CatalogueEnd::ShipsFull || ships == kMaxCraftTypes);
    FUZZ_CHECK(skips <= kMaxSkippedCatalogueLines);
    return 0;
}
