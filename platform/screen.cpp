// SPDX-License-Identifier: MIT
// screen.cpp -- display size and cursor position through the layer's own Xlib connection
#include "platform/screen.h"

#include "platform/displayName.h"
#include "platform/xConnection.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>
#include <string>

namespace {

constexpr ScreenSize kFallbackSize{1024, 768};

// One connection for the whole run, opened on first use; null when no display can be opened.
Display* connection() {
    static Display* display = [] {
        const std::string& name = displayOption();
        return XOpenDisplay(name.empty() ? nullptr : name.c_str());
    }();
    return display;
}

struct Area {
    int x, y, width, height; // root-window pixels
};

// The primary monitor's area through RandR, when the server names one; empty otherwise.
Area primaryMonitor(Display* display) {
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase))
        return {0, 0, 0, 0};
    const Window root = DefaultRootWindow(display);
    const RROutput primary = XRRGetOutputPrimary(display, root);
    XRRScreenResources* resources = primary ? XRRGetScreenResourcesCurrent(display, root) : nullptr;
    if (!resources)
        return {0, 0, 0, 0};
    Area area{0, 0, 0, 0};
    if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary)) {
        if (output->crtc)
            if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, output->crtc)) {
                area = {crtc->x, crtc->y, int(crtc->width), int(crtc->height)};
                XRRFreeCrtcInfo(crtc);
            }
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    return area;
}

// The area the game fills, read once: with several monitors the X screen spans them all and the
// game takes the primary one; otherwise the whole screen.
const Area& displayArea() {
    static const Area area = [] {
        Display* display = connection();
        if (!display)
            return Area{0, 0, kFallbackSize.width, kFallbackSize.height};
        const Area primary = primaryMonitor(display);
        if (primary.width > 0 && primary.height > 0)
            return primary;
        const int screen = DefaultScreen(display);
        return Area{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    }();
    return area;
}

} // namespace

ScreenSize displaySize() {
    return {displayArea().width, displayArea().height};
}

ScreenPoint displayOrigin() {
    return {displayArea().x, displayArea().y};
}

ScreenPoint cursorPosition() {
    const Area& area = displayArea();
    const ScreenPoint centre{area.width / 2, area.height / 2};
    Display* display = connection();
    if (!display)
        return centre;
    Window root, child;
    int rootX, rootY, windowX, windowY;
    unsigned int buttons;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX,
                       &windowY, &buttons))
        return centre;
    return {rootX - area.x, rootY - area.y};
}

_XDisplay* xConnection() {
    return connection();
}
