// SPDX-License-Identifier: MIT
// benchPaths.cpp -- the benchmarks' data and fixture paths, from the build's definitions
#include "bench/benchPaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// Only joins the two parts with a slash and does not look at the disk, so a caller must test for
// the file itself, as benchField.cpp does with stat.
std::string benchGamePath(const std::string& relative) {
    return std::string(SKARVION_GAME_DIR) + "/" + relative;
}

std::string benchFixturesDir() {
    const fs::path dir = fs::path(SKARVION_SOURCE_DIR) / ".." / "shared" / "fixtures";
    std::error_code error;
    // The error argument makes a missing folder a plain false instead of an exception.
    // lexically_normal folds the ".." by text alone: "/a/src/../shared/fixtures" becomes
    // "/a/shared/fixtures".
    return fs::is_directory(dir, error) ? dir.lexically_normal().string() : "";
}

namespace {
std::string lowered(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}
} // namespace

std::vector<std::string> filesEndingWith(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> found;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return found;
    const std::string wanted = lowered(suffix);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = lowered(entry.path().filename().string());
        // The size test comes first so that the subtraction cannot wrap. For "rock.tga" and ".tga"
        // the comparison starts at 8 - 4 = 4.
        if (entry.is_regular_file(error) && name.size() >= wanted.size() &&
            name.compare(name.size() - wanted.size(), wanted.size(), wanted) == 0)
            found.push_back(entry.path().string());
    }
    // A directory is listed in no particular order; sorting gives the same sequence on each run.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<unsigned char> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open yields the end iterator at once, hence the empty result.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

std::string baseName(const std::string& path) {
    return fs::path(path).filename().string();
}
