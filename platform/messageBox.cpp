// SPDX-License-Identifier: MIT
// messageBox.cpp -- message boxes through xmessage, started without a shell
#include "platform/messageBox.h"

#include "platform/displayName.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {

// The last message shown and how many times in a row it has come since.
struct Repeats {
    std::string text, caption;
    int times = 0;   // in a row, the first included
    int dropped = 0; // of those, not shown
};

Repeats& repeats() {
    static Repeats last;
    return last;
}

void sayDropped() {
    Repeats& last = repeats();
    if (last.dropped > 0)
        std::fprintf(stderr, "%s: the message \"%s\" came %d more times, not shown\n",
                     last.caption.c_str(), last.text.c_str(), last.dropped);
    last.dropped = 0;
}

// True when this message is to be shown: not the same one more than kMaxSameMessages in a row.
bool admit(const char* text, const char* caption) {
    Repeats& last = repeats();
    if (last.text == text && last.caption == caption) {
        if (++last.times <= kMaxSameMessages)
            return true;
        if (last.dropped++ == 0) {
            static const bool registered = std::atexit(sayDropped) == 0;
            (void)registered;
        }
        return false;
    }
    sayDropped();
    last.text = text;
    last.caption = caption;
    last.times = 1;
    return true;
}

// True the first time a message comes in the run: each distinct problem gets one dialog, its
// repeats (the same rock model for each of seven sizes) only their standard-error lines.
bool firstShowing(const char* text, const char* caption) {
    static std::set<std::string> shown;
    constexpr size_t kMostRemembered = 256; // then no more dialogs: the player has seen enough
    if (shown.size() >= kMostRemembered)
        return false;
    return shown.insert(std::string(caption) + '\n' + text).second;
}

} // namespace

void showMessageBox(const char* text, const char* caption) {
    std::string display = gameDisplayName();
    if (display.empty())
        return;

    // An argument vector, never a shell: file names in the text cannot change what runs.
    char* argv[] = {
        const_cast<char*>("xmessage"), const_cast<char*>("-display"), &display[0],
        const_cast<char*>("-center"),  const_cast<char*>("-title"),   const_cast<char*>(caption),
        const_cast<char*>("-buttons"), const_cast<char*>("OK:0"),     const_cast<char*>("-default"),
        const_cast<char*>("OK"),       const_cast<char*>(text),       nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xmessage", nullptr, nullptr, argv, environ) != 0)
        return; // no xmessage: the standard-error line stands alone
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

void messageBox(const char* text, const char* caption) {
    if (!admit(text, caption))
        return;
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    if (firstShowing(text, caption))
        showMessageBox(text, caption);
}

void fatalError(const char* text, int status) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
    showMessageBox(text, "Error");
    std::fflush(stdout);
    std::exit(status);
}
