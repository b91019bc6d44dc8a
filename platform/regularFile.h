// SPDX-License-Identifier: MIT
// regularFile.h -- opening a file the game reads only when it is a regular file, never blocking
#pragma once

#include <cstdio>
#include <string>

// What stood in the way of reading a path as a file.
enum class FileProblem {
    None,       // a regular file, open for reading
    Missing,    // nothing there (or a link to nothing, or a folder on the way is missing)
    Folder,     // a directory
    Fifo,       // a named pipe: reading would wait for a writer that may never come
    Device,     // a character or block device (/dev/zero would never end)
    Socket,     // a Unix socket
    LinkLoop,   // symbolic links that lead back to themselves
    Unreadable, // there, but the system refused to open it (permissions, ...): see error
};

struct CheckedFile {
    std::FILE* file = nullptr; // owned by the caller, who fcloses it; null on a problem
    FileProblem problem = FileProblem::None; // why file is null
    int error = 0;                           // errno of the refusal, for Unreadable
};

// Opens path for binary reading when it names a regular file (after following links). Anything
// else is named without being read: the kind is looked at before the file is opened, the open
// itself never waits (O_NONBLOCK, cleared again for the reads), and the opened descriptor is
// checked once more, so a path swapped in between is refused too.
CheckedFile openRegularFile(const char* path);

// What is at path, looked at without opening it: problem None (and no file) for a regular file.
CheckedFile examinePath(const char* path);

// What the path was, for a message: "a folder, not a file", "a FIFO (named pipe), not a file",
// "a loop of symbolic links", "not readable (Permission denied)", "missing". "" for None.
std::string fileProblemText(const CheckedFile& checked);
