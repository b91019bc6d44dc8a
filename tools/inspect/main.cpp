// SPDX-License-Identifier: MIT
// main.cpp -- skarvion-inspect: for people making ships and textures, what the game sees in each
// file, one JSON object a line
#include "tools/inspect/inspect3ds.h"
#include "tools/inspect/inspectCatalogue.h"
#include "tools/inspect/inspectTga.h"
#include "version.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

using json = nlohmann::ordered_json;

namespace {

// One entry a kind of file, chosen by the file name's extension (any letter case).
struct FileKind {
    const char* extension;
    json (*inspect)(const std::string& path); // an object, or an array of them, with "loaded"
};

// A .dat file is taken as a ship catalogue when at least one of its lines is a ship line.
json inspectDat(const std::string& path) {
    return inspectCatalogue(path, true);
}

const FileKind kFileKinds[] = {
    {".3ds", inspect3ds},
    {".tga", inspectTga},
    {".dat", inspectDat},
};

bool endsWithNoCase(const std::string& text, const char* suffix) {
    const size_t length = std::strlen(suffix);
    if (text.size() < length)
        return false;
    return std::equal(text.end() - length, text.end(), suffix, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

json inspectFile(const std::string& path) {
    for (const FileKind& kind : kFileKinds)
        if (endsWithNoCase(path, kind.extension))
            return kind.inspect(path);
    return {{"file", path},
            {"kind", "unknown"},
            {"loaded", false},
            {"messages", json::array({"not a .3ds, .tga or catalogue .dat file"})}};
}

void printLine(const json& object) {
    // Names in model files are bytes, not always UTF-8: replace what JSON cannot carry.
    const std::string line = object.dump(-1, ' ', false, json::error_handler_t::replace);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Prints the object, or each object of an array; true when every one has loaded.
bool printResult(const json& result) {
    if (!result.is_array()) {
        printLine(result);
        return result.value("loaded", false);
    }
    bool allLoaded = true;
    for (const json& object : result) {
        printLine(object);
        allLoaded = allLoaded && object.value("loaded", false);
    }
    return allLoaded;
}

constexpr int kUsageError = 2; // exit status for arguments the tool cannot take

void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: skarvion-inspect [FILE | --catalogue FILE]...\n"
                 "       skarvion-inspect --pixels FILE.tga\n"
                 "Prints what the game makes of each .3ds model and .tga image, one JSON\n"
                 "object a line; with --pixels, writes only the image's decoded bytes (RGB or\n"
                 "RGBA, rows as stored). A ship catalogue (a .dat file with ship lines, or any\n"
                 "file after --catalogue) gives a summary and one object per ship: its model,\n"
                 "yaw, gun mounts and how the game scales it; model paths are read from the\n"
                 "working directory, as the game does, so run it in the game's folder.\n"
                 "Exit status 0 when every file loaded, 1 otherwise, 2 for a usage error.\n"
                 "  --help      print this text and exit\n"
                 "  --version   print the version and exit\n");
}

int writePixels(const std::string& path) {
    std::string message;
    const bool written = writeTgaPixels(path, stdout, message);
    if (!message.empty())
        std::fprintf(stderr, "%s\n", message.c_str());
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("skarvion-inspect %s\n", kSkarvionVersion);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--pixels") == 0)
        return writePixels(argv[2]);
    if (argc < 2 || std::strcmp(argv[1], "--pixels") == 0) {
        printUsage(stderr);
        return kUsageError;
    }
    bool allLoaded = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--catalogue") == 0) {
            if (i + 1 == argc) {
                printUsage(stderr);
                return kUsageError;
            }
            allLoaded = printResult(inspectCatalogue(argv[++i], false)) && allLoaded;
            continue;
        }
        allLoaded = printResult(inspectFile(argv[i])) && allLoaded;
    }
    return allLoaded ? 0 : 1;
}
