// SPDX-License-Identifier: MIT
// lineFile.cpp -- a stdio stream whose writes cut the file back to its last whole line on failure
#include "platform/lineFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct LineFile {
    int descriptor;
    bool owned;        // closed with the stream
    off_t offset;      // where the next byte goes
    off_t lastLineEnd; // just past the last newline written
    bool stopped;      // a write failed: the file is cut back and nothing more is written
    std::string what, label;
};

// Cuts the file back to its last whole line and says so, once.
void stop(LineFile& file, int error) {
    file.stopped = true;
    if (ftruncate(file.descriptor, file.lastLineEnd) != 0) {
        // Nothing more can be done for the file: the line below still says it stopped.
    }
    const std::string line = lineFileStoppedLine(file.what.c_str(), file.label.c_str(), error);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void noteWritten(LineFile& file, const char* data, size_t size) {
    for (size_t at = size; at > 0; --at)
        if (data[at - 1] == '\n') {
            file.lastLineEnd = file.offset + off_t(at);
            break;
        }
    file.offset += off_t(size);
}

// stdio's write: all of it, or the file cut back. Always "all written", so stdio never retries.
ssize_t writeLines(void* cookie, const char* data, size_t size) {
    LineFile& file = *static_cast<LineFile*>(cookie);
    size_t done = 0;
    while (!file.stopped && done < size) {
        const ssize_t written = pwrite(file.descriptor, data + done, size - done, file.offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            stop(file, written < 0 ? errno : ENOSPC);
            break;
        }
        noteWritten(file, data + done, size_t(written));
        done += size_t(written);
    }
    return ssize_t(size);
}

int closeLines(void* cookie) {
    LineFile* file = static_cast<LineFile*>(cookie);
    if (file->owned)
        close(file->descriptor);
    delete file;
    return 0;
}

std::FILE* openStream(int descriptor, bool owned, const char* what, const char* label) {
    // A file-size limit (ulimit -f) would kill the process at the write past it; refused
    // instead, the write fails and the log stops as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    const off_t start = lseek(descriptor, 0, SEEK_CUR);
    auto* file = new LineFile{
        descriptor, owned, start < 0 ? 0 : start, start < 0 ? 0 : start, false, what, label};
    cookie_io_functions_t functions{};
    functions.write = writeLines;
    functions.close = closeLines;
    std::FILE* stream = fopencookie(file, "w", functions);
    if (!stream)
        closeLines(file);
    return stream;
}

} // namespace

std::FILE* createLineFile(const char* path, const char* what) {
    const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    std::FILE* stream = openStream(descriptor, true, what, path);
    if (!stream) {
        const int error = errno;
        unlink(path);
        errno = error;
    }
    return stream;
}

std::FILE* lineFileOnto(int descriptor, const char* what, const char* label) {
    return openStream(descriptor, false, what, label);
}

std::string lineFileStoppedLine(const char* what, const char* label, int error) {
    return std::string("Skarvion: the ") + what + " " + label +
           " stopped at its last whole line (" + std::strerror(error) + "); the game plays on";
}
