// SPDX-License-Identifier: MIT
// dataFolder.h -- what the data tests share: the generated folder, the generator, file reading
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Every file the generator writes, relative to the game's working folder.
extern const std::vector<std::string> kGeneratedFiles;

std::string gameFile(const std::string& relative); // in build/game, as the build generated it

// Bytes of a whole file; empty when it cannot be read.
std::vector<uint8_t> readBytes(const std::string& path);

// Lines of a text file without their line ends; *complete is false when the last line lacks one.
std::vector<std::string> readLines(const std::string& path, bool* complete = nullptr);

// A fresh empty folder under the temporary directory, removed with everything in it when the
// object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

  private:
    std::string path_;
};

// Runs the built generator with these arguments (no shell), its standard output discarded.
// Returns its exit status, or -1 when it could not be run or did not exit normally.
int runGenerator(const std::vector<std::string>& arguments);

// A TGA file as stored: its 18 header bytes and its pixels, rows bottom-up, channels in file
// order (blue, green, red, alpha).
struct TgaFile {
    std::vector<uint8_t> header;
    int width = 0, height = 0, bytesPerPixel = 0;
    std::vector<uint8_t> pixels;
    // Red, green, blue, alpha of texel (x, row) in 0..1; alpha 1 for 24-bit images.
    void rgba(int x, int row, float out[4]) const;
};

// Reads an uncompressed true-colour TGA; false when the file is not one or is short.
bool readTga(const std::string& path, TgaFile& tga);
