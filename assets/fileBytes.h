// SPDX-License-Identifier: MIT
// fileBytes.h -- reading a file's bytes into memory with a bound on how many
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Appends bytes read from file to bytes until bytes holds limit bytes or the file ends (or fails
// to read). The buffer is sized by what the file actually holds (where it can seek) or grows
// with what arrives, never by a size claimed in advance, so a short file never costs more memory
// than it holds. Throws only std::bad_alloc.
void appendFileBytes(std::FILE* file, size_t limit, std::vector<uint8_t>& bytes);
