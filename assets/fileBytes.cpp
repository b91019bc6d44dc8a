// SPDX-License-Identifier: MIT
// fileBytes.cpp -- bounded file reading in blocks
#include "assets/fileBytes.h"

#include <algorithm>

namespace {

// The bytes left between the file's position and its end, 0 when the file cannot seek (a pipe).
size_t bytesLeft(std::FILE* file) {
    const long at = std::ftell(file);
    if (at < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(file);
    if (std::fseek(file, at, SEEK_SET) != 0 || end < at)
        return 0;
    return size_t(end - at);
}

} // namespace

void appendFileBytes(std::FILE* file, size_t limit, std::vector<uint8_t>& bytes) {
    constexpr size_t kBlock = 64 * 1024;
    // Room for what the file really holds (never what it claims), so a large image is read into
    // one allocation, not grown and copied a dozen times.
    if (bytes.size() < limit)
        bytes.reserve(bytes.size() + std::min(limit - bytes.size(), bytesLeft(file)));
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
