// SPDX-License-Identifier: MIT
// memoryFile.cpp -- fuzz inputs in memfd files
#include "fuzz/memoryFile.h"

#include <sys/mman.h>
#include <unistd.h>

// Copies the input into a memfd whose /proc path works only while the descriptor is open.
MemoryFile::MemoryFile(const uint8_t* data, size_t size) {
    descriptor_ = memfd_create("skarvion-fuzz-input", MFD_CLOEXEC);
    if (descriptor_ < 0)
        return;
    size_t written = 0;
    // write may store only part of the bytes, so each pass resumes at written.
    while (written < size) {
        const ssize_t n = write(descriptor_, data + written, size - written);
        if (n <= 0) {
            close(descriptor_);
            // Makes ok() false and stops the destructor closing the descriptor twice.
            descriptor_ = -1;
            return;
        }
        written += size_t(n);
    }
    path_ = "/proc/self/fd/" + std::to_string(descriptor_);
}

MemoryFile::~MemoryFile() {
    if (descriptor_ >= 0)
        close(descriptor_);
}
