// SPDX-License-Identifier: MIT
// windowIdentity.cpp -- WM_CLASS and _NET_WM_PID on the game's window, through Xlib
#include "platform/windowIdentity.h"

#include "platform/xConnection.h"

#include <epoxy/glx.h> // glXGetCurrentDrawable: GLUT's window is the current GLX drawable
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <string>
#include <unistd.h>

namespace {

// Naming the window is a courtesy to the desktop: an X error on the way (a drawable that is no
// window after all) must not end the game, as Xlib's default handler would.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

void identifyGameWindow() {
    Display* display = xConnection();
    if (!display || !epoxy_has_glx(display))
        return;
    // freeglut makes its X window current as the drawable itself, so this is the window's id on
    // the server, valid on any connection to it.
    const Window window = glXGetCurrentDrawable();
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
