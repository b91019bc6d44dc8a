// SPDX-License-Identifier: MIT
// virtualController.cpp -- the test script's FIFO and what each of its lines does
#include "shell/virtualController.h"

#include "controls/Input.h"
#include "platform/gameController.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace {

int fifo = -1;
int pad = -1;        // the attached virtual controller's index, or -1
std::string pending; // a line not yet ended
constexpr std::size_t kLongestLine = 256;

const struct {
    const char* name;
    PadAxis axis;
} kAxes[] = {{"LeftX", PadAxis::LeftX},
             {"LeftY", PadAxis::LeftY},
             {"RightX", PadAxis::RightX},
             {"RightY", PadAxis::RightY}};

} // namespace

void openVirtualControllerScript() {
    const char* path = std::getenv(kVirtualControllerVariable);
    if (!path || !*path)
        return;
    // Read and write: the FIFO then never reports an end when the test's writer closes it.
    fifo = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fifo < 0)
        std::fprintf(stderr, "%s=%s: %s; no virtual controller\n", kVirtualControllerVariable, path,
                     std::strerror(errno));
}

bool runVirtualControllerLine(const std::string& line) {
    std::istringstream words(line);
    std::string verb, name;
    words >> verb >> name;
    if (verb == "attach" && pad < 0) {
        pad = attachVirtualController();
        return pad >= 0;
    }
    if (verb == "detach" && pad >= 0) {
        detachVirtualController(pad);
        pad = -1;
        return true;
    }
    if ((verb == "press" || verb == "release") && pad >= 0) {
        const std::optional<Input> input = inputNamed(name);
        if (!input || !input->fromController())
            return false;
        setVirtualButton(pad, PadButton(input->code), verb == "press");
        return true;
    }
    if (verb == "axis" && pad >= 0) {
        float value = 0;
        if (!(words >> value))
            return false;
        for (const auto& a : kAxes)
            if (name == a.name) {
                setVirtualAxis(pad, a.axis, value);
                return true;
            }
    }
    return false;
}

void runVirtualControllerScript() {
    if (fifo < 0)
        return;
    char bytes[512];
    const ssize_t got = read(fifo, bytes, sizeof bytes);
    if (got > 0)
        pending.append(bytes, std::size_t(got));
    std::size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (!line.empty() && !runVirtualControllerLine(line))
            std::fprintf(stderr, "%s: \"%s\" not understood\n", kVirtualControllerVariable,
                         line.c_str());
        // SDL sees a button's state as it is when the controllers are read: a press and its
        // release in one pass would be no press at all. One button line a pass.
        if (line.rfind("press", 0) == 0 || line.rfind("release", 0) == 0)
            break;
    }
    if (pending.size() > kLongestLine)
        pending.clear();
}
