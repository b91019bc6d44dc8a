// SPDX-License-Identifier: MIT
// regularFile.cpp -- the one checked way the game opens the files it reads
#include "platform/regularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileProblem kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return FileProblem::None;
    if (S_ISDIR(mode))
        return FileProblem::Folder;
    if (S_ISFIFO(mode))
        return FileProblem::Fifo;
    if (S_ISSOCK(mode))
        return FileProblem::Socket;
    return FileProblem::Device; // character and block devices
}

// The file stays null here, even when examinePath passes None for a regular file it has only
// looked at.
CheckedFile refused(FileProblem problem, int error = 0) {
    CheckedFile result;
    result.problem = problem;
    result.error = error;
    return result;
}

// Why stat or open failed with error.
CheckedFile refusedBy(int error) {
    // ENOTDIR means a folder on the way is really something else, as in notes.txt/a, so nothing
    // can exist at that path.
    if (error == ENOENT || error == ENOTDIR)
        return refused(FileProblem::Missing, error);
    if (error == ELOOP)
        return refused(FileProblem::LinkLoop, error);
    return refused(FileProblem::Unreadable, error);
}

} // namespace

CheckedFile examinePath(const char* path) {
    if (!path)
        return refused(FileProblem::Missing);
    struct stat info {};
    // stat follows links: a link to a folder reads as Folder, and a dangling one fails with ENOENT
    // and becomes Missing.
    if (stat(path, &info) != 0)
        return refusedBy(errno);
    return refused(kindOf(info.st_mode));
}

CheckedFile openRegularFile(const char* path) {
    const CheckedFile looked = examinePath(path);
    if (looked.problem != FileProblem::None)
        return looked; // never opened: opening a device or a FIFO can do things, or wait
    struct stat info {};
    // If a FIFO has replaced the file since the look, O_NONBLOCK makes this open return at once
    // instead of waiting for a writer. O_NOCTTY keeps a terminal from becoming the controlling
    // one, and O_CLOEXEC keeps the descriptor out of programs the game starts.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refusedBy(errno);
    // fstat asks about the open descriptor, not the path, so a later swap of the path cannot
    // change the answer.
    if (fstat(fd, &info) != 0 || kindOf(info.st_mode) != FileProblem::None) {
        const FileProblem problem = kindOf(info.st_mode);
        close(fd);
        return refused(problem == FileProblem::None ? FileProblem::Unreadable : problem);
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    CheckedFile result;
    // On success the stream owns fd and fclose closes it; only a failed fdopen leaves it to be
    // closed here.
    result.file = fdopen(fd, "rb");
    if (!result.file) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        close(fd);
        return refused(FileProblem::Unreadable, error);
    }
    return result;
}

std::string fileProblemText(const CheckedFile& checked) {
    switch (checked.problem) {
    case FileProblem::None:
        return "";
    case FileProblem::Missing:
        return "missing";
    case FileProblem::Folder:
        return "a folder, not a file";
    case FileProblem::Fifo:
        return "a FIFO (named pipe), not a file";
    case FileProblem::Device:
        return "a device, not a file";
    case FileProblem::Socket:
        return "a socket, not a file";
    case FileProblem::LinkLoop:
        return "a loop of symbolic links";
    case FileProblem::Unreadable:
        return std::string("not readable (") + std::strerror(checked.error) + ")";
    }
    return "";
}
