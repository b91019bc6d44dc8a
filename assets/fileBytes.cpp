// SPDX-License-Identifier: MIT
// fileBytes.cpp -- bounded file reading in blocks
#include "assets/fileBytes.h"

#include <algorithm>

void appendFileBytes(std::FILE* file, size_t limit, std::vector<uint8_t>& bytes) {
    constexpr size_t kBlock = 64 * 1024;
    while (bytes.size() < limit) {
        const size_t start = bytes.size();
        const size_t want = std::min(kBlock, limit - start);
        bytes.resize(start + want);
        const size_t got = std::fread(bytes.data() + start, 1, want, file);
        bytes.resize(start + got);
        if (got < want)
            return; // end of file or a read error: what arrived is all there is
    }
}
