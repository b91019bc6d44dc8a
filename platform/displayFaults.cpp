// SPDX-License-Identifier: MIT
// displayFaults.cpp -- Xlib's error handlers for the whole process, and a peek at GLUT's queue
#include "platform/displayFaults.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <epoxy/glx.h> // glXGetCurrentDisplay: the connection GLUT draws through

#include <cstdio>
#include <unistd.h>

namespace {

[[noreturn]] void endWith(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(nullptr); // every stream the game writes, the event log's included
    // The connection is unusable: exit handlers that talk to it (GL, GLUT) would fail again.
    _exit(1);
}

int onXError(Display* display, XErrorEvent* error) {
    char text[256] = "unknown X error";
    XGetErrorText(display, error->error_code, text, sizeof text);
    endWith(lostWindowLine(text));
}

int onXConnectionLost(Display* display) {
    endWith(lostDisplayLine(display ? DisplayString(display) : ""));
}

struct EscapeSearch {
    unsigned int keycode;
    bool found;
};

// Looks at each queued event and keeps none (False), so the queue is unchanged. Makes no Xlib
// call: the display is locked while it runs.
Bool noteEscape(Display*, XEvent* event, XPointer argument) {
    auto* search = reinterpret_cast<EscapeSearch*>(argument);
    if (event->type == KeyPress && event->xkey.keycode == search->keycode)
        search->found = true;
    return False;
}

} // namespace

void watchDisplayFaults() {
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onXConnectionLost);
}

std::string lostWindowLine(const char* errorText) {
    return std::string("Skarvion: the game's window is gone (X error: ") + errorText +
           "); the game ends";
}

std::string lostDisplayLine(const char* displayName) {
    return std::string("Skarvion: the connection to the X display ") +
           (displayName && *displayName ? displayName : "(unnamed)") + " is lost; the game ends";
}

bool escapeKeyWaiting() {
    Display* display = glXGetCurrentDisplay();
    if (!display)
        return false;
    static const unsigned int escape = XKeysymToKeycode(display, XK_Escape);
    if (XEventsQueued(display, QueuedAfterReading) == 0)
        return false;
    EscapeSearch search{escape, false};
    XEvent unused;
    XCheckIfEvent(display, &unused, noteEscape, reinterpret_cast<XPointer>(&search));
    return search.found;
}
