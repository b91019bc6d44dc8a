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

// Converts one catalogue line (NUL-terminated, any length). True when all eight fields convert;
// false for a blank, truncated or comment line, or a model path too long for modelPath, and
// then out is left in an unspecified state. Pure: touches nothing but out.
bool parseCraftLine(const char* line, CraftLine& out);

// Walks the lines of an open catalogue the way the game takes them: pieces of at most 511
// characters, each taken as a line; ship is called for every line that converts, in order, until
// kMaxCraftTypes ships have been seen; skipped for every one that does not. lineNumber counts the
// file's lines from 1 (the pieces of a long line share one). True when lines were left unread
// because the catalogue already had its kMaxCraftTypes ships.
bool readCraftLines(std::FILE* file,
                    const std::function<void(const CraftLine&, int lineNumber)>& ship,
                    const std::function<void(int lineNumber)>& skipped);

// The game's standard-error line for a catalogue line that makes no ship.
void reportSkippedLine(const char* path, int lineNumber);

// Reads the catalogue at path into gCraftModels[0 .. gCraftCount - 1] in line order, at most
// kMaxCraftTypes ships, each of size 1 with the hull texture (loaded first, even when no line
// makes a ship). A line that does not convert is skipped with a line on standard error naming the
// file and line number. A missing catalogue is fatal: "Unable to find the file: <path>" on
// standard error and exit status -1. Needs a current GL context.
void loadCraftCatalogue(const char* path);
