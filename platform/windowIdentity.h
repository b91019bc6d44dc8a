// SPDX-License-Identifier: MIT
// windowIdentity.h -- the names a desktop knows the game's window by
#pragma once

// The class a desktop matches the window against its entry (StartupWMClass) and its icon.
constexpr const char* kWindowInstanceName = "skarvion"; // WM_CLASS instance
constexpr const char* kWindowClassName = "Skarvion";    // WM_CLASS class

// Sets WM_CLASS (kWindowInstanceName, kWindowClassName) and _NET_WM_PID (this process) on the
// window of the current GL context, through the platform's own X connection (the display GLUT
// opened: -display, else $DISPLAY). Call right after the window is created. Without a current
// window or an X connection it does nothing.
void identifyGameWindow();

// Sets _NET_WM_ICON on the window of the current GL context: the picture a desktop shows in its
// task bar and window switcher. rgba: width x height pixels of 4 bytes (red first, straight
// alpha), top row first, borrowed for the call. Same connection and same silence on failure as
// identifyGameWindow; a picture with no pixels sets nothing.
void setGameWindowIcon(int width, int height, const unsigned char* rgba);

// Ends the desktop's launch feedback (a busy cursor, a "starting" entry in the task bar) as the
// startup-notification protocol asks: when the launcher that started the game set
// DESKTOP_STARTUP_ID, sets _NET_STARTUP_ID to it on the window of the current GL context and
// sends the "remove" message for that id to the root window, then unsets the variable so that
// programs the game starts (xmessage) do not claim it again. Without the variable, a window or
// an X connection it does nothing.
void completeStartupNotification();
