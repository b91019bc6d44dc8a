// SPDX-License-Identifier: MIT
// swapControl.cpp -- the swap interval, requested through whichever GLX extension is there
#include "platform/swapControl.h"

#include <epoxy/glx.h>

// Works on the display and drawable current on the calling thread, asking the driver which GLX
// extensions it lists and handing the interval to the first usable one, in the order EXT, MESA,
// SGI.
bool adaptiveSyncOffered() {
    Display* display = glXGetCurrentDisplay();
    if (!display || !glXGetCurrentDrawable())
        return false;
    return epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_EXT_swap_control_tear");
}

bool requestSwapInterval(int interval) {
    if (interval < 0 && !adaptiveSyncOffered())
        return false;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable)
        return false;
    const int screen = DefaultScreen(display);
    if (epoxy_has_glx_extension(display, screen, "GLX_EXT_swap_control")) {
        // This call returns nothing, so true here means the request was made, not that the driver
        // confirmed it.
        glXSwapIntervalEXT(display, drawable, interval);
        return true;
    }
    if (interval < 0)
        return false; // the tear extension rides on EXT_swap_control alone
    // Negative intervals have returned by now; otherwise the unsigned cast would turn -1 into
    // 4294967295.
    if (epoxy_has_glx_extension(display, screen, "GLX_MESA_swap_control"))
        return glXSwapIntervalMESA(unsigned(interval)) == 0;
    if (interval > 0 && epoxy_has_glx_extension(display, screen, "GLX_SGI_swap_control"))
        return glXSwapIntervalSGI(interval) == 0;
    return false;
}
