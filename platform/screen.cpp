// screen.cpp -- display size and cursor position through the layer's own Xlib connection
#include "platform/screen.h"

#include <X11/Xlib.h>

namespace {

constexpr ScreenSize kFallbackSize{1024, 768};

// One connection for the whole run, opened on first use; null when no display can be opened.
Display* connection() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

} // namespace

ScreenSize displaySize() {
    Display* display = connection();
    if (!display)
        return kFallbackSize;
    const int screen = DefaultScreen(display);
    return {DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

ScreenPoint cursorPosition() {
    const ScreenSize size = displaySize();
    const ScreenPoint centre{size.width / 2, size.height / 2};
    Display* display = connection();
    if (!display)
        return centre;
    Window root, child;
    int rootX, rootY, windowX, windowY;
    unsigned int buttons;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX,
                       &windowY, &buttons))
        return centre;
    return {rootX, rootY};
}
