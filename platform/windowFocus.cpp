// SPDX-License-Identifier: MIT
// windowFocus.cpp -- XGetInputFocus against GLUT's window and the windows around it
#include "platform/windowFocus.h"

#include "platform/xConnection.h"

#include <epoxy/glx.h> // glXGetCurrentDrawable: GLUT's window is the current GLX drawable

namespace {

// The focused window may be destroyed between the question and the walk up its parents: that
// X error is no fault of the game's, and must not end it as the game's own handler would.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Windows between child and the root, child included: a window manager may give the focus to
// the frame it puts around the game's window, or the game's window to a child of its own.
bool related(Display* display, Window a, Window b) {
    constexpr int kMostDepth = 16;
    for (int pass = 0; pass < 2; ++pass) {
        Window w = pass == 0 ? a : b;
        const Window other = pass == 0 ? b : a;
        for (int depth = 0; depth < kMostDepth && w != None; ++depth) {
            if (w == other)
                return true;
            Window root = None, parent = None;
            Window* children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, w, &root, &parent, &children, &count))
                break;
            if (children)
                XFree(children);
            if (parent == root)
                break; // a frame is a child of the root; the root itself relates to everything
            w = parent;
        }
    }
    return false;
}

} // namespace

WindowFocus gameWindowFocus() {
    Display* display = xConnection();
    if (!display || !epoxy_has_glx(display))
        return WindowFocus::Unknown;
    const Window window = glXGetCurrentDrawable();
    if (window == None)
        return WindowFocus::Unknown;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(display))
        return WindowFocus::Unknown;
    if (focus == window)
        return WindowFocus::Here;
    XSync(display, False); // earlier requests' errors go to the handler they were made under
    const XErrorHandler previous = XSetErrorHandler(ignoreXError);
    const bool ours = related(display, focus, window);
    XSync(display, False);
    XSetErrorHandler(previous);
    return ours ? WindowFocus::Here : WindowFocus::Elsewhere;
}
