// SPDX-License-Identifier: MIT
// md5.h -- MD5 digests, to compare decoded pixels with reference checksums
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The MD5 digest of size bytes at data as 32 lower-case hex digits.
std::string md5Hex(const uint8_t* data, size_t size);
