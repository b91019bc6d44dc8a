// SPDX-License-Identifier: MIT
// displayFaults.cpp -- Xlib's error handlers for the whole process, and a peek at GLUT's queue
#include "platform/displayFaults.h"

#include "platform/xConnection.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <epoxy/glx.h> // glXGetCurrentDisplay: the connection GLUT draws through

#include <cstdio>
#include <unistd.h>

namespace {

Window watchedWindow = None;  // the game's window, once watchGameWindow has run
bool windowDestroyed = false; // its DestroyNotify has come: the game ends, and has said why

[[noreturn]] void endWith(const std::string& line) {
    if (!windowDestroyed) // one line for one end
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

std::string destroyedWindowLine() {
    return "Skarvion: the game's window is gone (destroyed from outside); the game ends";
}

void watchGameWindow() {
    Display* display = xConnection();
    const Window window = glXGetCurrentDrawable();
    if (!display || window == None)
        return;
    // Each client selects its own events on a window: GLUT's selection stays as it is.
    XSelectInput(display, window, StructureNotifyMask);
    XFlush(display);
    watchedWindow = window;
    windowDestroyed = false;
}

bool gameWindowDestroyed() {
    Display* display = xConnection();
    if (windowDestroyed || !display || watchedWindow == None)
        return windowDestroyed;
    if (XPending(display) == 0) // flushes, then reads what the socket holds without blocking
        return false;
    XEvent event;
    while (XCheckWindowEvent(display, watchedWindow, StructureNotifyMask, &event))
        if (event.type == DestroyNotify) // the rest (configure, map, unmap) are of no interest
            windowDestroyed = true;
    return windowDestroyed;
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
