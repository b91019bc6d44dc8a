// SPDX-License-Identifier: MIT
// swapControl.h -- vertical sync through the window system's swap-control extension
#pragma once

// Asks that each buffer swap of the current window wait for interval vertical blanks (1: vertical
// sync, 0: none, -1: adaptive sync, which waits for the blank only when the frame is on time and
// needs adaptiveSyncOffered), through GLX_EXT_swap_control, GLX_MESA_swap_control or
// GLX_SGI_swap_control, the first the driver offers (SGI's cannot turn sync off). Needs the
// window's GL context current. False when no GLX context is current or no extension offers the
// request.
bool requestSwapInterval(int interval);

// Whether the driver offers adaptive sync (GLX_EXT_swap_control_tear) for the current window.
bool adaptiveSyncOffered();
