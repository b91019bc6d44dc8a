// SPDX-License-Identifier: MIT
// messageBox.cpp -- message boxes through xmessage, started without a shell
#include "platform/messageBox.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

void messageBox(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return;

    // An argument vector, never a shell: file names in the text cannot change what runs.
    char* argv[] = {const_cast<char*>("xmessage"), const_cast<char*>("-center"),
                    const_cast<char*>("-title"),   const_cast<char*>(caption),
                    const_cast<char*>("-buttons"), const_cast<char*>("OK:0"),
                    const_cast<char*>("-default"), const_cast<char*>("OK"),
                    const_cast<char*>(text),       nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xmessage", nullptr, nullptr, argv, environ) != 0)
        return; // no xmessage: the standard-error line stands alone
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}
