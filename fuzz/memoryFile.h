// SPDX-License-Identifier: MIT
// memoryFile.h -- a fuzz input as a file the game's own loaders can open by path, without touching
// the disk
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// An anonymous in-memory file (memfd) holding a copy of the given bytes; path() opens it from the
// start, as often as asked. Owns the descriptor and closes it on destruction. When the file cannot
// be made (no memfd support, out of descriptors) ok() is false and path() names no file.
class MemoryFile final {
  public:
    MemoryFile(const uint8_t* data, size_t size);
    ~MemoryFile();

    bool ok() const { return descriptor_ >= 0; }
    const char* path() const { return path_.c_str(); } // "/proc/self/fd/N"

    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

  private:
    int descriptor_ = -1;
    std::string path_;
};
