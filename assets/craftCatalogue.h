// SPDX-License-Identifier: MIT
// craftCatalogue.h -- the ship catalogue: one Spacecraft per line of "Data/craft_info.dat"
#pragma once

#include "scene/Vector3.h"

#include <cstdio>
#include <functional>

constexpr const char* kCraftCataloguePath = "Data/craft_info.dat"; // world set-up reads this one
constexpr const char* kHullTexturePath = "Images/titanium.tga";    // every craft wears it
constexpr int kCatalogueLineBytes = 512; // lines are read in pieces of at most 511 characters

// One ship line: "model-path yaw ax ay az bx by bz", anything after the eighth field ignored.
struct CraftLine {
    char modelPath[kCatalogueLineBytes] = {}; // NUL-terminated; a word of the line
    float yaw = 0;                            // degrees about +Y
    Vector3 mountA;                           // world units, offset from the craft's position
    Vector3 mountB;
};

// Converts one catalogue line (NUL-terminated, any length). True when all eight fields convert to
// finite numbers; false for a blank, truncated or comment line, a model path too long for
// modelPath, or a number that is nan or inf (the craft would be drawn nowhere), and then out is
// left in an unspecified state. Pure: touches nothing but out.
bool parseCraftLine(const char* line, CraftLine& out);

// What a catalogue costs at most. A catalogue of ten ships and pages of comments has a few dozen
// lines; after this many that make no ship the file is not a catalogue (a sparse file, a log
// written to the wrong place) and reading on would only cost start-up time and console lines.
// It also bounds the bytes read: at most (1000 + 10) pieces of 511 bytes, about 516 KB.
constexpr int kMaxSkippedCatalogueLines = 1000; // pieces that make no ship
// Skip lines printed in a row before the rest of the run is only counted.
constexpr int kMaxSkipLinesInARow = 5;

// Why readCraftLines stopped.
enum class CatalogueEnd {
    FileEnd,         // the whole file was read
    ShipsFull,       // kMaxCraftTypes ships were read and lines were left
    TooManyBadLines, // kMaxSkippedCatalogueLines pieces made no ship
};

// Walks the lines of an open catalogue the way the game takes them: pieces of at most 511
// characters, each taken as a line; ship is called for every piece that converts, in order, until
// kMaxCraftTypes ships have been seen; skipped for every one that does not. A piece that does not
// convert is skipped with the rest of its line (the tail of a model path too long for the buffer
// is no ship of its own): the later pieces are counted toward the bound, not reported. lineNumber
// counts the file's lines from 1 (the pieces of a long line share one). A UTF-8 byte-order mark at
// the start of the file is not part of the first line. Stops early at the bound above.
CatalogueEnd readCraftLines(std::FILE* file,
                            const std::function<void(const CraftLine&, int lineNumber)>& ship,
                            const std::function<void(int lineNumber)>& skipped);

// The game's standard-error line for a catalogue line that makes no ship.
void reportSkippedLine(const char* path, int lineNumber);

// The skip lines of one catalogue on standard error, at most kMaxSkipLinesInARow in a row: the
// rest of a run of skipped lines is counted and the count said once the run ends (finish).
class SkippedLineReport final {
  public:
    explicit SkippedLineReport(const char* path) : path_(path) {}
    void skipped(int lineNumber);  // a line that makes no ship
    void shipRead();               // a ship line: ends a run
    void finish(CatalogueEnd end); // ends the run and says why reading stopped, if it did early

  private:
    void sayDropped();
    const char* path_;
    int inARow_ = 0;
    int dropped_ = 0;
};

// Reads the catalogue at path into gCraftModels[0 .. gCraftCount - 1] in line order, at most
// kMaxCraftTypes ships, each of size 1 with the hull texture (loaded first, even when no line
// makes a ship). A line that does not convert is skipped with a line on standard error naming the
// file and line number. A missing catalogue is fatal: "Unable to find the file: <path>" on
// standard error and in a message box, then exit status -1; so is a path that is not a regular
// file ("Unable to read the file: <path> (a folder, not a file)"). Needs a current GL context.
void loadCraftCatalogue(const char* path);
