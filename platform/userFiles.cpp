// SPDX-License-Identifier: MIT
// userFiles.cpp -- the XDG folders, bounded reads, atomic writes and damaged files moved aside
#include "platform/userFiles.h"

#include "platform/regularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Finds the game's per-user folders from the environment and reads, replaces or sets aside files
// by path. Failures come back as values and text for the caller to show; nothing is printed or
// thrown here. Folders are not created on the way to a write, so makeFolders has to succeed before
// writeUserFile can put its temporary file there.
constexpr const char* kGameFolder = "skarvion";

// A relative value counts as unset, so the result never depends on the working folder.
std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string baseFolder(UserFolder kind) {
    static const struct {
        const char* variable;
        const char* underHome;
    } kBases[] = {{"XDG_CONFIG_HOME", "/.config"},
                  {"XDG_STATE_HOME", "/.local/state"},
                  {"XDG_DATA_HOME", "/.local/share"}};
    // The enumerator's value is the row index, so the rows must keep the order of UserFolder.
    const auto& base = kBases[static_cast<int>(kind)];
    std::string folder = absoluteVariable(base.variable);
    if (!folder.empty())
        return folder;
    const std::string home = absoluteVariable("HOME");
    return home.empty() ? home : home + base.underHome;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text: if 4096 of 10000 bytes go out, the next round
        // starts at 4096.
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::string userFolder(UserFolder kind) {
    const std::string base = baseFolder(kind);
    return base.empty() ? base : base + "/" + kGameFolder;
}

bool makeFolders(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no folder (HOME is not set)";
        return false;
    }
    // Starting at 1 skips the root slash: "/a/b" tries "/a", then the whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? path : path.substr(0, slash);
        // EEXIST is let through because another process may create the folder between the two
        // calls; a plain file of that name also passes, and the check after the loop refuses it.
        if (!isFolder(part) && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos)
            break;
    }
    if (isFolder(path))
        return true;
    error = path + ": not a folder";
    return false;
}

UserFileText readUserFile(const std::string& path, std::size_t maxBytes) {
    UserFileText result;
    CheckedFile checked = openRegularFile(path.c_str());
    if (checked.problem == FileProblem::Missing)
        return result;
    if (!checked.file) {
        result.refused = true;
        result.problem = fileProblemText(checked);
        return result;
    }
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, checked.file)) > 0) {
        // Checked before appending, so the text never exceeds maxBytes; a file of exactly that
        // size is accepted.
        if (result.text.size() + got > maxBytes) {
            result.refused = true;
            result.problem = "larger than " + std::to_string(maxBytes) + " bytes";
            result.text.clear();
            std::fclose(checked.file);
            return result;
        }
        result.text.append(buffer, got);
    }
    // fread returns 0 at the end and on an error alike, and only ferror, asked before fclose,
    // tells them apart.
    const bool failed = std::ferror(checked.file) != 0;
    std::fclose(checked.file);
    if (failed) {
        result.refused = true;
        result.problem = "could not be read";
        result.text.clear();
        return result;
    }
    result.present = true;
    return result;
}

bool writeUserFile(const std::string& path, const std::string& text, std::string& error) {
    struct stat info {};
    // rename would replace the link itself and leave its target unchanged, so links are refused
    // first.
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        error = path + ": a symbolic link; left as it is";
        return false;
    }
    // In the same folder as the target, because rename cannot cross file systems.
    std::string temporary = folderOf(path) + "/.skarvion-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = folderOf(path) + ": " + std::strerror(errno);
        return false;
    }
    fchmod(fd, 0644);
    // Synced before the rename, so that a crash does not leave the name on a file whose data never
    // reached the disk.
    const bool written = writeAll(fd, text) && fsync(fd) == 0;
    // Saved at once, since close may overwrite errno.
    const int writeError = errno;
    if (close(fd) != 0 || !written) {
        error = path + ": " + std::strerror(written ? errno : writeError);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string moveAside(const std::string& path) {
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = path + ".bad" + (n == 1 ? "" : "." + std::to_string(n));
        struct stat info {};
        // lstat also sees dangling links, and a taken name is skipped because rename would
        // silently replace it. Names run from ".bad" and ".bad.2" to ".bad.100"; with all taken
        // the result is empty, as when the rename fails.
        if (lstat(aside.c_str(), &info) == 0)
            continue;
        return rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
    }
    return "";
}
