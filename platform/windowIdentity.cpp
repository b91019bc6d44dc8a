// SPDX-License-Identifier: MIT
// windowIdentity.cpp -- WM_CLASS and _NET_WM_PID on the game's window, through Xlib
#include "platform/windowIdentity.h"

#include "platform/xConnection.h"

#include <epoxy/glx.h> // glXGetCurrentDrawable: GLUT's window is the current GLX drawable
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Naming the window is a courtesy to the desktop: an X error on the way (a drawable that is no
// window after all) must not end the game, as Xlib's default handler would.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The game's window on the platform's connection, or None without either.
Window currentGameWindow(Display*& display) {
    display = xConnection();
    if (!display || !epoxy_has_glx(display))
        return None;
    // freeglut makes its X window current as the drawable itself, so this is the window's id on
    // the server, valid on any connection to it.
    return glXGetCurrentDrawable();
}

// A value of a startup-notification message: quoted, with " and \ escaped by a backslash.
std::string quotedStartupValue(const std::string& value) {
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

void identifyGameWindow() {
    Display* display = nullptr;
    const Window window = currentGameWindow(display);
    if (window == None)
        return;

    XSync(display, False); // earlier requests' errors go to the handler they were made under
    const XErrorHandler previous = XSetErrorHandler(ignoreXError);

    std::string instance = kWindowInstanceName, className = kWindowClassName;
    XClassHint hint;
    hint.res_name = instance.data();
    hint.res_class = className.data();
    XSetClassHint(display, window, &hint);

    // _NET_WM_PID is a CARDINAL, which Xlib passes as a long whatever the format's 32 bits.
    const long pid = long(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XSync(display, False); // any error of these requests arrives while ignoreXError is set
    XSetErrorHandler(previous);
}

void setGameWindowIcon(int width, int height, const unsigned char* rgba) {
    if (width <= 0 || height <= 0 || !rgba)
        return;
    Display* display = nullptr;
    const Window window = currentGameWindow(display);
    if (window == None)
        return;
    // Width, height, then one ARGB CARDINAL a pixel, top row first; Xlib passes each as a long.
    std::vector<long> icon;
    icon.reserve(2 + size_t(width) * size_t(height));
    icon.push_back(width);
    icon.push_back(height);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        const unsigned char* p = rgba + 4 * i;
        icon.push_back(long((unsigned long)p[3] << 24 | (unsigned long)p[0] << 16 |
                            (unsigned long)p[1] << 8 | (unsigned long)p[2]));
    }
    XSync(display, False);
    const XErrorHandler previous = XSetErrorHandler(ignoreXError);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(icon.data()),
                    int(icon.size()));
    XSync(display, False);
    XSetErrorHandler(previous);
}

void completeStartupNotification() {
    const char* variable = std::getenv("DESKTOP_STARTUP_ID");
    if (!variable || variable[0] == '\0')
        return;
    const std::string id = variable;
    unsetenv("DESKTOP_STARTUP_ID");
    Display* display = nullptr;
    const Window window = currentGameWindow(display);
    if (window == None)
        return;

    XSync(display, False);
    const XErrorHandler previous = XSetErrorHandler(ignoreXError);
    XChangeProperty(display, window, XInternAtom(display, "_NET_STARTUP_ID", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(id.data()), int(id.size()));
    // The message goes in pieces of 20 bytes, the first as _NET_STARTUP_INFO_BEGIN, the rest as
    // _NET_STARTUP_INFO, ending with its NUL, to whoever watches the root window's properties.
    std::string message = "remove: ID=" + quotedStartupValue(id);
    message.push_back('\0');
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    const Window root = DefaultRootWindow(display);
    for (size_t offset = 0; offset < message.size(); offset += 20) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.display = display;
        event.xclient.window = window;
        event.xclient.message_type = offset == 0 ? begin : more;
        event.xclient.format = 8;
        std::memcpy(event.xclient.data.b, message.data() + offset,
                    std::min<size_t>(20, message.size() - offset));
        XSendEvent(display, root, False, PropertyChangeMask, &event);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
}
