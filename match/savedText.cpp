// SPDX-License-Identifier: MIT
// savedText.cpp -- reading, reporting and writing the game's own files
#include "match/savedText.h"

#include <cstdio>
#include <set>

namespace {
// Reads and writes small text files by folder and name, turning failures into a line on standard
// error and a result the caller can carry on with. A file the reader refuses goes through
// reportDamaged, which moves it aside. This set is the only state kept between calls.
std::set<std::string> reportedWrites; // whats whose failure to write was told already
} // namespace

void reportDamaged(const std::string& path, const char* what, const std::string& why) {
    const std::string aside = moveAside(path);
    if (aside.empty())
        std::fprintf(stderr,
                     "The %s in %s are damaged (%s) and could not be moved aside; the "
                     "defaults are used\n",
                     what, path.c_str(), why.c_str());
    else
        std::fprintf(stderr,
                     "The %s in %s are damaged (%s): moved aside to %s; the defaults "
                     "are used\n",
                     what, path.c_str(), why.c_str(), aside.c_str());
}

SavedText readSavedText(UserFolder folder, const char* name, const char* what) {
    SavedText saved;
    const std::string base = userFolder(folder);
    if (base.empty())
        return saved;
    saved.path = base + "/" + name;
    const UserFileText file = readUserFile(saved.path, kSavedTextLimit);
    if (file.refused) {
        reportDamaged(saved.path, what, file.problem);
        // path is already set here while present stays false and text empty: the caller sees an
        // absent file but knows where it belongs.
        return saved;
    }
    saved.present = file.present;
    saved.text = file.text;
    return saved;
}

bool writeSavedText(UserFolder folder, const char* name, const char* what,
                    const std::string& text) {
    const std::string base = userFolder(folder);
    std::string error;
    if (makeFolders(base, error) && writeUserFile(base + "/" + name, text, error))
        return true;
    // second is true only for a new what, and nothing clears the set: later failures of the same
    // what stay silent, even after a good write in between.
    if (reportedWrites.insert(what).second)
        std::fprintf(stderr, "Cannot keep the %s: %s; the game plays on without them\n", what,
                     error.c_str());
    return false;
}
