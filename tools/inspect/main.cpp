// main.cpp -- skarvion-inspect: for people making ships and textures, what the game sees in each
// file, one JSON object a line
#include "tools/inspect/inspect3ds.h"
#include "tools/inspect/inspectTga.h"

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
    json (*inspect)(const std::string& path); // the object always has "loaded"
};

const FileKind kFileKinds[] = {
    {".3ds", inspect3ds},
    {".tga", inspectTga},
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
            {"messages", json::array({"not a .3ds or .tga file"})}};
}

void printLine(const json& object) {
    // Names in model files are bytes, not always UTF-8: replace what JSON cannot carry.
    const std::string line = object.dump(-1, ' ', false, json::error_handler_t::replace);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: skarvion-inspect FILE...\n"
                 "       skarvion-inspect --pixels FILE.tga\n"
                 "Prints what the game makes of each .3ds model and .tga image, one JSON\n"
                 "object a line; with --pixels, writes only the image's decoded bytes (RGB or\n"
                 "RGBA, rows as stored). Exit status 0 when every file loaded, 1 otherwise.\n");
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
    if (argc == 3 && std::strcmp(argv[1], "--pixels") == 0)
        return writePixels(argv[2]);
    if (argc < 2 || std::strcmp(argv[1], "--pixels") == 0) {
        printUsage(stderr);
        return 1;
    }
    bool allLoaded = true;
    for (int i = 1; i < argc; ++i) {
        const json result = inspectFile(argv[i]);
        printLine(result);
        allLoaded = allLoaded && result.value("loaded", false);
    }
    return allLoaded ? 0 : 1;
}
