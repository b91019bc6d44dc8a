// SPDX-License-Identifier: MIT
// displayName.cpp -- which X display the game uses, from its command line and the environment
#include "platform/displayName.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// The X display GLUT will open: the value of its -display option when the program was started
// with one, otherwise "" for $DISPLAY. The size is read during static initialisation, before
// main hands the arguments to GLUT, so the process's own command line is read here.
std::string displayName() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string line((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    size_t at = line.find('\0'); // skip the program name
    while (at != std::string::npos && at + 1 < line.size()) {
        const size_t end = line.find('\0', at + 1);
        const std::string argument = line.substr(at + 1, end - at - 1);
        if (argument == "-display" && end != std::string::npos && end + 1 < line.size())
            return line.substr(end + 1, line.find('\0', end + 1) - end - 1);
        at = end;
    }
    return "";
}

} // namespace

const std::string& displayOption() {
    static const std::string name = displayName();
    return name;
}

std::string gameDisplayName() {
    if (!displayOption().empty())
        return displayOption();
    const char* display = std::getenv("DISPLAY");
    return display ? display : "";
}
