// SPDX-License-Identifier: MIT
// firstFrameShown.cpp -- preloaded into a game process by skarvion-cold-start: at the first buffer
// swap it lets the swap happen, waits for GL to finish, writes the steady clock's time (8 bytes,
// nanoseconds) to descriptor 3 and ends the process. It works on any build of the game, since it
// only stands between the game and its GLX library.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

namespace {
constexpr int kReportDescriptor = 3; // the launcher's pipe
} // namespace

// GLX's own declaration by its machine types (a Display pointer, a drawable's XID), so this
// library needs no X header: it only passes them on.
extern "C" void glXSwapBuffers(void* display, unsigned long drawable) {
    using Swap = void (*)(void*, unsigned long);
    using Finish = void (*)();
    const auto swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    const auto finish = reinterpret_cast<Finish>(dlsym(RTLD_DEFAULT, "glFinish"));
    if (swap)
        swap(display, drawable);
    if (finish)
        finish(); // shown, not just queued
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t nanoseconds = int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    if (write(kReportDescriptor, &nanoseconds, sizeof nanoseconds) != sizeof nanoseconds)
        _exit(2);
    _exit(0); // nothing after the first frame is measured
}
